/*
 * Compares what the bot wants with what it already holds down, and sends the difference to the
 * input as events. Feed lifts the last call's taps, then settles the walking keys, the view, the
 * fire button and the new taps. held_, tapped_ and fireHeld_ mirror what has been sent, so calls
 * must keep to the same input until Release lets go of what they list.
 */
#include "bot/hands.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Key;
using engine::Vec3;

namespace playtest {
namespace {

constexpr float kRad2Deg = 57.2957795f;
// How fast the bot turns at most, and how much of the way it turns in a frame:
// quick, but a hand, not a snap.
constexpr float kMaxTurnPerSecond = 600;
constexpr float kTurnShare = 0.5f;

// Brings an angle into -180 up to but not including 180, so a turn takes the short way: 190
// becomes -170. fmod keeps the sign of its input, hence the added 360: -190 gives -10, then 350,
// then 170.
float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180, 360);
    if (degrees < 0) degrees += 360;
    return degrees - 180;
}

struct KeyDirection {
    bool w, a, s, d;
};

// The eight ways the keys walk, from straight ahead clockwise by 45 degrees.
constexpr std::array<KeyDirection, 8> kEightWays{{{true, false, false, false},
                                                  {true, false, false, true},
                                                  {false, false, false, true},
                                                  {false, false, true, true},
                                                  {false, false, true, false},
                                                  {false, true, true, false},
                                                  {false, true, false, false},
                                                  {true, true, false, false}}};

}  // namespace

Facing Facing::Along(Vec3 direction) {
    const float level = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return {std::atan2(direction.x, direction.z) * kRad2Deg, -std::atan2(direction.y, level) * kRad2Deg};
}

void Hands::Feed(engine::Input& input, const Intent& intent, Facing now, float degreesPerPixel, float dt) {
    // Lifted before any new tap, so a key tapped in two calls running goes up and down again
    // instead of staying down.
    for (Key k : tapped_) input.Apply(engine::KeyEvent{k, false});
    tapped_.clear();

    KeyDirection keys{};
    if (intent.walk && (intent.walk->x != 0 || intent.walk->z != 0)) {
        const float relative = Wrap(Facing::Along(*intent.walk).yaw - now.yaw);
        // lround gives -4 to 4, and adding 8 before the remainder keeps the index positive: -90
        // degrees is -2, then 6, the A key. Both -4 and 4 land on 4, straight back.
        const int way = (static_cast<int>(std::lround(relative / 45)) + 8) % 8;
        keys = kEightWays[static_cast<std::size_t>(way)];
    }
    Hold(input, Key::W, keys.w);
    Hold(input, Key::A, keys.a);
    Hold(input, Key::S, keys.s);
    Hold(input, Key::D, keys.d);

    // The mouse: right turns right, down looks down.
    const float most = kMaxTurnPerSecond * dt;
    // Half the remaining turn, capped by the frame time: at dt 0.02 the cap is 12 degrees, so 90
    // off turns 12 and 10 off turns 5.
    const float yaw = std::clamp(Wrap(intent.look.yaw - now.yaw) * kTurnShare, -most, most);
    const float pitch = std::clamp((intent.look.pitch - now.pitch) * kTurnShare, -most, most);
    if (degreesPerPixel > 0 && (yaw != 0 || pitch != 0)) {
        input.Apply(engine::MouseDeltaEvent{{yaw / degreesPerPixel, pitch / degreesPerPixel}});
    }

    if (intent.fire != fireHeld_) {
        input.Apply(engine::MouseButtonEvent{engine::MouseButton::Left, intent.fire});
        fireHeld_ = intent.fire;
    }
    if (intent.use) Tap(input, Key::R);
    if (intent.jump) Tap(input, Key::LeftShift);
    if (intent.weapon >= 1 && intent.weapon <= 6) Tap(input, static_cast<Key>(static_cast<int>(Key::Digit1) + intent.weapon - 1));
}

void Hands::Release(engine::Input& input) {
    for (Key k : held_) input.Apply(engine::KeyEvent{k, false});
    for (Key k : tapped_) input.Apply(engine::KeyEvent{k, false});
    held_.clear();
    tapped_.clear();
    if (fireHeld_) input.Apply(engine::MouseButtonEvent{engine::MouseButton::Left, false});
    fireHeld_ = false;
}

void Hands::Hold(engine::Input& input, Key key, bool down) {
    const auto it = std::find(held_.begin(), held_.end(), key);
    // Past this line a key to lift is surely in held_, so the erase below has a valid iterator.
    if (down == (it != held_.end())) return;
    input.Apply(engine::KeyEvent{key, down});
    if (down) held_.push_back(key);
    else held_.erase(it);
}

void Hands::Tap(engine::Input& input, Key key) {
    input.Apply(engine::KeyEvent{key, true});
    tapped_.push_back(key);
}

}  // namespace playtest
