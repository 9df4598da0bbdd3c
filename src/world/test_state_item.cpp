/*
 * Bounces a unit between two points by having each finished move set the opposite state, which
 * starts the next move.
 */
#include "world/test_state_item.h"

#include "core/current_player.h"

namespace {
constexpr engine::Vec3 kLeft{0, 0, 0}, kRight{0, 0, 20};
constexpr float kSeconds = 2;
}  // namespace

void TestState_Item::SetState(const std::string& state) {
    State = state;
    const bool left = state == "Left";
    // Another state is stored, but a running move carries on.
    if (!left && state != "Right") return;
    // Ends the old move, so two never pull at once.
    moveTween.Kill();
    if (left) transform().SetPosition(kLeft);
    moveTween = engine::Tweens::Move(transform(), left ? kRight : kLeft, kSeconds).OnComplete([this, left] {
        SetState(left ? "Right" : "Left");
    });
    // Each leg is a new tween, so the pause has to be applied again.
    const CurrentPlayer* player = CurrentPlayer::Get();
    moveTween.SetPaused(player && !player->Enable());
}

void TestState_Item::OnEnable() {
    control_ = PlayerExtension::Instance();
    if (!control_) return;
    control_->OnPlayerDisable.Add(this, &TestState_Item::Pause);
    control_->OnPlayerEnable.Add(this, &TestState_Item::Resume);
}

void TestState_Item::OnDisable() {
    if (control_) {
        control_->OnPlayerDisable.Remove(this, &TestState_Item::Pause);
        control_->OnPlayerEnable.Remove(this, &TestState_Item::Resume);
    }
    control_ = {};
}
