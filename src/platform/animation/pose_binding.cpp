/*
 * Resolves a controller's channels to live scene objects once, then writes poses to them. The
 * constructor keeps targets_ and rest_ in step with the channel list, one entry per channel even
 * where nothing was found, so an index means the same channel in the rest pose, in the targets and
 * in the pose given to Apply.
 */
#include "platform/animation/pose_binding.h"

#include "platform/log/log.h"

namespace engine {
namespace {

// Fills the rest slot of a channel without a target. Apply never writes it, but the state machine
// still mixes it, so a rotation needs a real quaternion.
AnimValue Neutral(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Rotation: return ToAnimValue(Quat::Identity());
        case AnimatedProperty::Scale: return ToAnimValue(Vec3{1, 1, 1});
        case AnimatedProperty::Color: return ToAnimValue(Color::White());
        default: return ToAnimValue(Vec3{});
    }
}

GameObject* FindBelow(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

PoseBinding::PoseBinding(GameObject& root, const std::vector<AnimatedChannel>& channels, std::string_view source) {
    for (const AnimatedChannel& channel : channels) {
        Target t;
        t.property = channel.property;
        t.object = FindBelow(root, channel.path);
        if (t.object && channel.property == AnimatedProperty::Color) {
            t.renderer = t.object->GetComponent<MeshRenderer>();
            t.colorId = Material::PropertyToID(channel.colorName);
            if (!t.renderer) {
                log::Error("Animator on '{}': {} of {} needs a MeshRenderer there", root.name(), channel.Describe(),
                           source);
                // Marks the whole target as missing, so the rest value below comes from Neutral
                // and Read is not called without a renderer.
                t.object = nullptr;
            }
        } else if (!t.object) {
            log::Error("Animator on '{}': {} of {} has no object at that path", root.name(), channel.Describe(),
                       source);
        }
        rest_.push_back(t.object ? Read(t) : Neutral(channel.property));
        targets_.push_back(std::move(t));
    }
}

AnimValue PoseBinding::Read(const Target& t) {
    const Transform& tr = t.object->transform();
    switch (t.property) {
        case AnimatedProperty::Position: return ToAnimValue(tr.localPosition());
        case AnimatedProperty::Rotation: return ToAnimValue(tr.localRotation());
        case AnimatedProperty::Scale: return ToAnimValue(tr.localScale());
        case AnimatedProperty::Color: return ToAnimValue(t.renderer->MaterialForSubMesh(0).GetColor(t.colorId));
    }
    return {};
}

void PoseBinding::Apply(const std::vector<AnimValue>& pose) const {
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        // Objects and renderers can be destroyed after binding; a colour needs both.
        const bool alive = t.object && (t.property != AnimatedProperty::Color || t.renderer);
        // The test is against the live value, not the last one written, so a change made elsewhere
        // is overwritten even when the pose stands still. For colours it also avoids asking for
        // the renderer's own material without need.
        if (!alive || pose[i] == Read(t)) continue;
        Transform& tr = t.object->transform();
        switch (t.property) {
            case AnimatedProperty::Position: tr.SetLocalPosition(ToVec3(pose[i])); break;
            case AnimatedProperty::Rotation: tr.SetLocalRotation(ToQuat(pose[i])); break;
            case AnimatedProperty::Scale: tr.SetLocalScale(ToVec3(pose[i])); break;
            case AnimatedProperty::Color:
                // The renderer's own copy: animating one monster's flash leaves the others alone.
                t.renderer->material().SetColor(t.colorId, ToColor(pose[i]));
                break;
        }
    }
}

}  // namespace engine
