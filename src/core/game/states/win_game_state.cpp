/*
 * Runs the win screen: freezes the player, shows the panel with the level's tally, and after a
 * wait lets a tap lead on. OnStart finishes at once and leaves a timed routine behind, which opens
 * the way to the next state. Panel() looks the component up afresh on each call, so a missing
 * panel costs the statistics but not the progress.
 */
#include "core/game/states/win_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/game.h"
#include "core/game/panels/screen_panels.h"
#include "core/game/states/player_lifecycle.h"
#include "core/game/states/screen_parent.h"
#include "core/levels/level_manager.h"
#include "persistence/mono_unit.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "player/player.h"

#include <fmt/format.h>

Win_GameState::Win_GameState() { DI::Add(this); }

::WinPanel* Win_GameState::Panel() {
    return WinPanel.SpawnedObject ? WinPanel.SpawnedObject->GetComponent<::WinPanel>() : nullptr;
}

void Win_GameState::OnStart(engine::Action callback) {
    PlayerLifecycle::Freeze();
    WinPanel.Show(ScreenParent());
    if (::WinPanel* panel = Panel()) FillStatistics(*panel);
    else engine::log::Error("Win: {} has no WinPanel; the game goes on without its statistics", WinPanel.path);
    // The callback below does not wait for this routine, so the switch can complete and make this
    // state current before the timer checks for that.
    ComponentTools::Instance()->StartCor(ShowClickToStart(visits.Begin()));
    if (callback) callback();
}

void Win_GameState::FillStatistics(::WinPanel& panel) {
    // Hide keeps the instance, so on a later visit the prompt would still be showing from the last
    // one.
    if (panel.ClickToSkip) panel.ClickToSkip->SetActive(false);
    const Level& level = LevelManager::Instance()->CurrentLevel;
    int aliveMonsters = 0, hiddenSecrets = 0;
    for (const MonoUnit* u : engine::World::Current().FindObjectsOfType<MonoUnit>()) {
        aliveMonsters += u->isMonster;
        hiddenSecrets += u->IsHiddenSecret();
    }
    // Each count reads the level's document again, so both are taken once. With 12 monsters
    // declared and 3 still alive, the label reads "9/12".
    const int monsters = level.GetMonstersCount(), secrets = level.GetSecretsCount();
    auto set = [](engine::Ref<engine::Text>& label, std::string text) {
        if (label) label->SetText(std::move(text));
    };
    set(panel.LevelName, level.name);
    set(panel.MonstersCount, fmt::format("{}/{}", monsters - aliveMonsters, monsters));
    set(panel.SecretsCount, fmt::format("{}/{}", secrets - hiddenSecrets, secrets));
    if (Player* player = Game::Instance()->mainPlayer.get()) set(panel.TimeCount, player->GetPlayerTime());
}

engine::Routine Win_GameState::ShowClickToStart(int visit) {
    co_await engine::WaitForSeconds(wait);
    if (!visits.Still(this, visit)) co_return;
    LevelManager& levels = *LevelManager::Instance();
    // The exit of the campaign's last level leads to its end.
    const bool last = levels.GetLevelIndex() + 1 >= static_cast<int>(levels.AllLevels.size());
    // With 10 levels, index 9 gives 9 + 1 >= 10 and leads to End; index 8 leads to NextLevel.
    const GameStateId next = last ? GameStateId::End : GameStateId::NextLevel;
    ::WinPanel* panel = Panel();
    // Without a panel there is nothing to tap, so the switch happens here.
    if (!panel) {
        GameStatesManager::EnableState(next);
        co_return;
    }
    if (panel->ClickToSkip) panel->ClickToSkip->SetActive(true);
    panel->ContinueAction = [next] { GameStatesManager::EnableState(next); };
}

void Win_GameState::OnExit(engine::Action callback) {
    WinPanel.Hide();
    if (callback) callback();
}
