/*
 * Shows the death panel, freezes the player and raises the death flag, then leaves the rest to a
 * timed coroutine that unloads the level and switches to the next-level state. That state reads
 * the flag to tell a death from a win, so it has to be set before the switch.
 */
#include "core/game/states/dead_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/states/player_lifecycle.h"
#include "core/game/states/screen_parent.h"
#include "persistence/settings.h"
#include "platform/log/log.h"

Dead_GameState::Dead_GameState() { DI::Add(this); }

void Dead_GameState::OnIdle(engine::Action callback) {
    DeathPanel.Show(ScreenParent());
    PlayerLifecycle::Freeze();
    Settings::Setting_Death.SetValue(1);
    ComponentTools::Instance()->StartCor(Wait(visits.Begin()));
    engine::log::Error(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>> DEAD <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<");
    if (callback) callback();
}

engine::Routine Dead_GameState::Wait(int visit) {
    co_await engine::WaitForSeconds(kUnloadAfter);
    // Left meanwhile (the title from the menu): nothing to reload.
    if (!visits.Still(this, visit)) co_return;
    PlayerLifecycle::UnloadLevel();
    co_await engine::WaitForSeconds(waitTime);
    // Asked again after the second wait, as the state may have been left since the unload.
    if (visits.Still(this, visit)) GameStatesManager::EnableState(GameStateId::NextLevel);
}

void Dead_GameState::OnExit(engine::Action callback) {
    DeathPanel.Hide();
    if (callback) callback();
}
