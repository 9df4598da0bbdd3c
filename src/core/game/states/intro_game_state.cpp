#include "core/game/states/intro_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/game.h"
#include "core/game/panels/screen_panels.h"
#include "core/game/states/card_fade.h"
#include "core/game/states/main_menu_game_state.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

Intro_GameState::Intro_GameState() { DI::Add(this); }

void Intro_GameState::OnStart(engine::Action callback) {
    Game& game = *Game::Instance();
    introImage.Show(game.MainCanvas ? &game.MainCanvas->transform() : nullptr);
    ComponentTools::Instance()->StartCor(ShowCard());
    // The fade runs on after the switch.
    if (callback) callback();
}

engine::Routine Intro_GameState::ShowCard() {
    ComponentTools& tools = *ComponentTools::Instance();
    engine::Ref<engine::GameObject> card = introImage.SpawnedObject;
    IntroPanel* panel = card ? card->GetComponent<IntroPanel>() : nullptr;
    engine::Ref<engine::CanvasGroup> fader = panel ? panel->introCanvasGroup : nullptr;
    if (!fader) engine::log::Error("Intro: {} has no IntroPanel with a group to fade; it is skipped", introImage.path);
    if (fader) {
        co_await tools.StartCor(FadeGroup(fader, 0, 1, kFadeTime));
        co_await engine::WaitForSeconds(showTime);
        co_await tools.StartCor(FadeGroup(fader, 1, 0, kFadeTime));
    }
    co_await tools.StartCor(EnableLoadingText());
}

engine::Routine Intro_GameState::EnableLoadingText() {
    Game& game = *Game::Instance();
    if (game.LoadingText) game.LoadingText->SetActive(true);
    co_await engine::WaitForSeconds(0.01f);
    // A start from the command line may have moved on meanwhile.
    if (GameStatesManager::CurrentState() == this) GameStatesManager::EnableState(DI::Resolve<MainMenu_GameState>());
}

void Intro_GameState::OnExit(engine::Action callback) {
    introImage.Hide();
    if (callback) callback();
}
