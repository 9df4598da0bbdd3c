#pragma once
// Where an animator's pose lands: the local transforms of objects below the
// animator, found by path, and the material colours of their renderers.
// Binding reads the values they have then, which become the rest pose a
// channel returns to when no state animates it. A channel whose object is
// missing is reported once and skipped; one destroyed later is skipped.

#include "platform/animation/animation_clip.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

#include <string_view>
#include <vector>

namespace engine {

class PoseBinding {
public:
    PoseBinding() = default;
    // `source` names the controller in messages.
    PoseBinding(GameObject& root, const std::vector<AnimatedChannel>& channels, std::string_view source);

    const std::vector<AnimValue>& restPose() const { return rest_; }
    // Writes every value that differs from what its target has, so a still
    // pose costs the transforms nothing.
    void Apply(const std::vector<AnimValue>& pose) const;

private:
    struct Target {
        AnimatedProperty property = AnimatedProperty::Position;
        Ref<GameObject> object;
        Ref<MeshRenderer> renderer;  // colours only
        int colorId = 0;
    };
    static AnimValue Read(const Target& t);
    std::vector<Target> targets_;
    std::vector<AnimValue> rest_;
};

}  // namespace engine
