#pragma once
// The local provider's full-screen stand-in for an advertisement: a screen
// of its own over everything else (it catches every pointer), a caption, a
// countdown in unscaled time (a paused game still counts down) and a close
// button that comes up when the countdown ends (Enter and a controller's A
// press it too). Closing it then reports
// that it was watched through; it is gone with its world or its scene
// without reporting anything.

#include "platform/scene/component.h"
#include "platform/scene/event.h"

#include <string>

namespace engine {

class Button;
class Text;

class AdPlaceholder final : public Component {
public:
    // A placeholder on a new root object, counting down `seconds`.
    static AdPlaceholder* Open(const std::string& caption, float seconds, Action onWatched);

    float remaining() const { return remaining_; }
    // Null until the countdown ends.
    Button* closeButton() const;
    // Closes it once it has been watched through; nothing before.
    void Close();

protected:
    void Update() override;

private:
    void Build(const std::string& caption);
    void Refresh();

    float remaining_ = 0;
    Action onWatched_;
    Ref<Text> countdown_;
    Ref<Button> close_;
};

}  // namespace engine
