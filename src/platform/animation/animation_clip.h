#pragma once
// A clip: keyframed curves over the local position, rotation and scale of
// named objects below the animator, and over material colours of their
// renderers, plus named events at clip times. Values between keys are
// interpolated linearly (rotations along the shortest arc); before the first
// key a curve holds the first value, after the last key the last value.
// Clips are plain data, read from content and shared by every animator.

#include "platform/math/quat.h"
#include "platform/scene/type_registry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, Color };

// A vector (x, y, z), a rotation (a quaternion x, y, z, w) or a colour (r, g, b, a).
using AnimValue = std::array<float, 4>;

AnimValue ToAnimValue(Vec3 v);
AnimValue ToAnimValue(Quat q);
AnimValue ToAnimValue(Color c);
Vec3 ToVec3(const AnimValue& v);
Quat ToQuat(const AnimValue& v);
Color ToColor(const AnimValue& v);

// A moment of a clip or a duration as content may give one: finite, 0 or more.
bool IsValidTime(float seconds);

// Between `a` (t = 0) and `b` (t = 1) the way `property` moves.
AnimValue Mix(AnimatedProperty property, const AnimValue& a, const AnimValue& b, float t);

// What a curve animates: an object by its path from the animator's object
// ("" is that object itself) and one of its properties; colours name the
// material property ("_Color", "_EmissionColor").
struct AnimatedChannel {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::string colorName;
    bool operator==(const AnimatedChannel&) const = default;
    std::string Describe() const;
};

struct Keyframe {
    float time = 0;
    AnimValue value{};
};

struct AnimationCurve {
    AnimatedChannel channel;
    std::vector<Keyframe> keys;  // at least one, in time order
    AnimValue Sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // the name receivers are called with
    static void Reflect(Fields<AnimationEvent>& f) {
        f("time", &AnimationEvent::time)("function", &AnimationEvent::function);
    }
};

class AnimationClip {
public:
    // Reads a clip from its content; errors go to `ctx`, and a clip with any
    // error is refused (null).
    static std::shared_ptr<const AnimationClip> Read(const Json& description, LoadContext& ctx);

    // Seconds of one pass: the "length" member, or the time of the last key or event.
    float length() const { return length_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // in time order

private:
    float length_ = 0;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
