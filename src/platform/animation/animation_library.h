#pragma once
// Animator controllers and clips by resource path (any case), each file read
// once and shared by every animator that names it. A malformed file is
// reported once, with the file and the place inside it, and then reads as
// absent; a missing one is reported to each that asks for it.

#include "platform/animation/animator_controller.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AnimationLibrary {
public:
    // Null when it cannot be used; `requester` names who asked, for the message.
    std::shared_ptr<const AnimatorController> Controller(std::string_view path, std::string_view requester);
    // Null, reported to `ctx` (the file that names the clip), when it cannot be used.
    std::shared_ptr<const AnimationClip> Clip(std::string_view path, LoadContext& ctx);

private:
    // By the file on disk, which any spelling of its resource path leads to.
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
