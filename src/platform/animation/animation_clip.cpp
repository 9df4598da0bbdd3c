/*
 * Loads animation clips from JSON and samples their curves. AnimationClip::Read fills a ClipFile
 * through the field codecs, runs Check across the whole file, and builds the clip only if neither
 * step reported an error. Each value is held as four floats whatever its property, and the
 * channel's property decides how it is read and blended. Sampling relies on what loading enforces:
 * at least one key per curve, with times in order.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Color has no entry, since ReadProperty recognises it by the underscore that starts a material
// colour's name.
template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::pair<AnimatedProperty, const char*> values[] = {{AnimatedProperty::Position, "position"},
                                                                          {AnimatedProperty::Rotation, "rotation"},
                                                                          {AnimatedProperty::Scale, "scale"}};
};

// The unused fourth slot is 0, so Mix and the finite check in ReadKeys can treat all four alike.
AnimValue ToAnimValue(Vec3 v) { return {v.x, v.y, v.z, 0}; }
AnimValue ToAnimValue(Quat q) { return {q.x, q.y, q.z, q.w}; }
AnimValue ToAnimValue(Color c) { return {c.r, c.g, c.b, c.a}; }
Vec3 ToVec3(const AnimValue& v) { return {v[0], v[1], v[2]}; }
Quat ToQuat(const AnimValue& v) { return {v[0], v[1], v[2], v[3]}; }
Color ToColor(const AnimValue& v) { return {v[0], v[1], v[2], v[3]}; }

bool IsValidTime(float seconds) { return std::isfinite(seconds) && seconds >= 0; }

AnimValue Mix(AnimatedProperty property, const AnimValue& a, const AnimValue& b, float t) {
    // Rotations take the Slerp path because blending x, y, z and w separately would not keep a
    // unit quaternion. Other properties blend per component: 2 and 6 at t 0.25 give 3.
    if (property == AnimatedProperty::Rotation) return ToAnimValue(Quat::Slerp(ToQuat(a), ToQuat(b), t));
    return {Lerp(a[0], b[0], t), Lerp(a[1], b[1], t), Lerp(a[2], b[2], t), Lerp(a[3], b[3], t)};
}

std::string AnimatedChannel::Describe() const {
    std::string what = property == AnimatedProperty::Position   ? "position"
                       : property == AnimatedProperty::Rotation ? "rotation"
                       : property == AnimatedProperty::Scale    ? "scale"
                                                                : colorName;
    return "'" + (path.empty() ? std::string(".") : path) + "' " + what;
}

// Needs at least one key, which ReadKeys guarantees for a loaded clip. Times outside the keys hold
// the first or last value.
AnimValue AnimationCurve::Sample(float time) const {
    // The first key after `time`; the segment before it holds `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // With keys at 1 and 3, time 1.5 gives t = 0.5 / 2 = 0.25. The divisor cannot be zero: a.time
    // is at most `time` and b.time is beyond it, even where several keys share a time.
    return Mix(channel.property, a.value, b.value, (time - a.time) / (b.time - a.time));
}

namespace {

// Members of a content object that nothing reads are reported, the way the
// template loader reports unknown fields.
void RejectUnknownMembers(const Json& j, std::initializer_list<std::string_view> known, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) ctx.Fail("unknown field '" + it.key() + "'");
    }
}

template <class T>
AnimValue ReadValue(const Json& j, LoadContext& ctx) {
    T v{};
    FieldCodec<T>::Read(v, j, ctx);
    return ToAnimValue(v);
}

AnimValue ReadKeyValue(AnimatedProperty property, const Json& j, LoadContext& ctx) {
    switch (property) {
        case AnimatedProperty::Rotation: return ReadValue<Quat>(j, ctx);
        case AnimatedProperty::Color: return ReadValue<Color>(j, ctx);
        // Position and Scale are both three numbers.
        default: return ReadValue<Vec3>(j, ctx);
    }
}

// "property" is "position", "rotation", "scale" or a material colour such as "_Color".
void ReadProperty(AnimatedChannel& channel, const Json& j, LoadContext& ctx) {
    // The whole string, underscore included, becomes the colour name; any other value goes to the
    // enum names above.
    if (j.is_string() && j.get_ref<const std::string&>().starts_with('_')) {
        channel.property = AnimatedProperty::Color;
        channel.colorName = j.get<std::string>();
        return;
    }
    FieldCodec<AnimatedProperty>::Read(channel.property, j, ctx);
}

void ReadKeys(AnimationCurve& curve, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.empty()) {
        ctx.Fail("expected a list of at least one key");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.EnterIndex(i);
        const Json& key = j[i];
        if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
            ctx.Fail("expected {\"time\": seconds, \"value\": ...}");
            // Goes on to the next key, so one load reports the faults of all of them.
            continue;
        }
        RejectUnknownMembers(key, {"time", "value"}, ctx);
        Keyframe k;
        {
            auto at = ctx.Enter("time");
            FieldCodec<float>::Read(k.time, key["time"], ctx);
            if (!IsValidTime(k.time)) ctx.Fail("a key's time must be 0 or more seconds");
            // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, sampling at
            // exactly 1 gives the second key at 1.
            if (!curve.keys.empty() && k.time < curve.keys.back().time) ctx.Fail("keys must be in time order");
        }
        auto at = ctx.Enter("value");
        k.value = ReadKeyValue(curve.channel.property, key["value"], ctx);
        if (!std::all_of(k.value.begin(), k.value.end(), [](float f) { return std::isfinite(f); }))
            ctx.Fail("a value out of range");
        // A key that failed a check is still added, which does no harm because any error makes
        // AnimationClip::Read discard the file.
        curve.keys.push_back(k);
    }
}

}  // namespace

// A curve reads its property before its keys, whatever order the file has.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& curve, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail("expected a curve {\"path\", \"property\", \"keys\"}");
            return;
        }
        RejectUnknownMembers(j, {"path", "property", "keys"}, ctx);
        if (auto it = j.find("path"); it != j.end()) {
            auto at = ctx.Enter("path");
            FieldCodec<std::string>::Read(curve.channel.path, *it, ctx);
            // "." and an empty path both mean the same object; storing one form lets Check see two
            // such curves as the same channel.
            if (curve.channel.path == ".") curve.channel.path.clear();
        }
        auto property = j.find("property");
        auto keys = j.find("keys");
        if (property == j.end() || keys == j.end()) {
            ctx.Fail("a curve needs a \"property\" and its \"keys\"");
            return;
        }
        {
            auto at = ctx.Enter("property");
            // ReadKeys needs the property already set, since it decides whether a value is read as
            // a Quat, a Color or a Vec3.
            ReadProperty(curve.channel, *property, ctx);
        }
        auto at = ctx.Enter("keys");
        ReadKeys(curve, *keys, ctx);
    }
};

namespace {

// Lies outside the valid range of 0 and up, so it cannot be confused with a usable length.
constexpr float kUnsetLength = -1;

struct ClipFile {
    float length = kUnsetLength;  // the last key or event
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
    static void Reflect(Fields<ClipFile>& f) {
        f("length", &ClipFile::length)("curves", &ClipFile::curves)("events", &ClipFile::events);
    }
};

float LastTime(const ClipFile& file) {
    float last = 0;
    // Keys are in time order, so the last one is enough; events may come in any order and are all
    // compared. Keys ending at 1.5 and an event at 2 give 2.
    for (auto& c : file.curves) last = std::max(last, c.keys.empty() ? 0.0f : c.keys.back().time);
    for (auto& e : file.events) last = std::max(last, e.time);
    return last;
}

void Check(const ClipFile& file, LoadContext& ctx) {
    for (size_t i = 0; i < file.curves.size(); ++i) {
        // Compares only with earlier curves, so the error names the later one of a pair.
        for (size_t k = 0; k < i; ++k) {
            if (file.curves[k].channel == file.curves[i].channel) {
                auto at = ctx.Enter("curves[" + std::to_string(i) + "]");
                ctx.Fail(file.curves[i].channel.Describe() + " is animated twice");
            }
        }
    }
    for (size_t i = 0; i < file.events.size(); ++i) {
        auto at = ctx.Enter("events[" + std::to_string(i) + "]");
        if (file.events[i].function.empty()) ctx.Fail("an event needs a \"function\" name");
        if (!IsValidTime(file.events[i].time)) ctx.Fail("an event's time must be 0 or more seconds");
    }
    if (file.length != kUnsetLength) {
        auto at = ctx.Enter("length");
        // A length equal to the last key or event passes; a longer one leaves a tail in which the
        // curves hold their last values.
        if (!IsValidTime(file.length)) ctx.Fail("the length must be 0 or more seconds");
        else if (file.length < LastTime(file)) ctx.Fail("the clip ends before its last key or event");
    }
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Read(const Json& description, LoadContext& ctx) {
    // The context may already carry errors from elsewhere, so only those added from here on count
    // against this clip.
    const int errorsBefore = ctx.errors();
    ClipFile file;
    FieldCodec<ClipFile>::Read(file, description, ctx);
    // Check runs only on a cleanly read file, so it does not pile further errors onto half-read
    // curves.
    if (ctx.errors() == errorsBefore) Check(file, ctx);
    if (ctx.errors() != errorsBefore) return nullptr;

    auto clip = std::make_shared<AnimationClip>();
    // Must come before the moves below, because LastTime reads the curves and events out of
    // `file`.
    clip->length_ = file.length != kUnsetLength ? file.length : LastTime(file);
    clip->curves_ = std::move(file.curves);
    clip->events_ = std::move(file.events);
    // Stable, so events with the same time keep the order they have in the file.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace engine
