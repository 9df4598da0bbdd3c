/*
 * Puts up the end screen, clears the level and the player away, and leads back to the title.
 * OnStart hides the skip object and starts the wait, OnIdle wires the skip button and starts the
 * outro, and Wait reveals the skip object 15 seconds later. Skip then stops the outro and switches
 * to the main menu.
 */
#include "core/game/states/end_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/game.h"
#include "core/game/panels/screen_panels.h"
#include "core/game/states/player_lifecycle.h"
#include "core/game/states/screen_parent.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "presentation/audio_manager.h"

End_GameState::End_GameState() { DI::Add(this); }

void End_GameState::OnStart(engine::Action callback) {
    Game& game = *Game::Instance();
    if (game.CongratulationScene) game.CongratulationScene->SetActive(true);
    EndPanel.Show(ScreenParent());
    if (EndGamePanel* panel = Panel(); panel && panel->ClickToSkip) panel->ClickToSkip->SetActive(false);
    // Freeze works on the living player and does nothing without one, so it comes before Remove.
    PlayerLifecycle::Freeze();
    PlayerLifecycle::UnloadLevel();
    PlayerLifecycle::Remove();
    ComponentTools::Instance()->StartCor(Wait(visits.Begin()));
    if (callback) callback();
}

engine::Routine End_GameState::Wait(int visit) {
    co_await engine::WaitForSeconds(waitTime);
    if (!visits.Still(this, visit)) co_return;
    // The panel and its skip object are both tested here; if either is missing, the title is
    // opened directly.
    if (EndGamePanel* panel = Panel(); panel && panel->ClickToSkip) panel->ClickToSkip->SetActive(true);
    // A screen without its button would hold the player here for good.
    else GameStatesManager::EnableState(GameStateId::MainMenu);
}

void End_GameState::OnIdle(engine::Action callback) {
    Settings::Setting_GameComplete.SetValue(1);
    if (EndGamePanel* panel = Panel(); panel && panel->CLickToSkipButton) {
        // Cleared first, so that one press runs Skip once even when the same panel is shown again.
        panel->CLickToSkipButton->onClick.Clear();
        panel->CLickToSkipButton->onClick.Add(this, &End_GameState::Skip);
    }
    outroSound = AudioManager::Instance()->PlayMusic("Outro", {}, 0);
    engine::log::Error(">>>> END GAME STATE >>>");
    if (callback) callback();
}

void End_GameState::Skip() {
    AudioManager::Instance()->StopMusic(outroSound);
    outroSound = nullptr;
    if (Game& game = *Game::Instance(); game.CongratulationScene) game.CongratulationScene->SetActive(false);
    GameStatesManager::EnableState(GameStateId::MainMenu);
}

void End_GameState::OnExit(engine::Action callback) {
    EndPanel.Hide();
    if (callback) callback();
}
