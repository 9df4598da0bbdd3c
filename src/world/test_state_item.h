#pragma once
// A test unit that walks a line: its state "Left" puts it at the origin and
// moves it to (0, 0, 20) in 2 seconds, then switches to "Right", which moves
// it back, and so on. It stands still while the player is out of control.

#include "core/player_extension.h"
#include "persistence/mono_unit.h"
#include "platform/tween/tween.h"

class TestState_Item : public MonoUnit {
public:
    engine::Tween moveTween;

    void SetState(const std::string& state) override;

    static void Reflect(engine::Fields<TestState_Item>& f) { MonoUnit::Reflect(f); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { moveTween.Kill(); }

private:
    void Pause() { moveTween.SetPaused(true); }
    void Resume() { moveTween.SetPaused(false); }

    engine::Ref<PlayerExtension> control_;  // where it listens while enabled
};
