/*
 * Plays the opening card as a chain of fades and timed coroutines: OnStart fades it in,
 * DisableIntroPanel holds it and fades it out, and EnableLoadingText brings the caption back and
 * opens the title. The visit number taken in OnStart travels along the chain, so a step that wakes
 * after the state was left does not switch states.
 */
#include "core/game/states/intro_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/extensions.h"
#include "core/game/game.h"
#include "core/game/panels/screen_panels.h"
#include "platform/log/log.h"

Intro_GameState::Intro_GameState() { DI::Add(this); }

void Intro_GameState::OnStart(engine::Action callback) {
    // The start-up caption would show through the card as it fades in; it comes back after the card.
    if (Game& game = *Game::Instance(); game.LoadingText) game.LoadingText->SetActive(false);
    engine::Ref<engine::GameObject> canvas = Extensions::MainCanvas();
    introImage.Show(canvas ? &canvas->transform() : nullptr);
    const int visit = visits.Begin();
    engine::GameObject* card = introImage.SpawnedObject.get();
    IntroPanel* panel = card ? card->GetComponent<IntroPanel>() : nullptr;
    if (panel && panel->introCanvasGroup) {
        // With 2 seconds in, 3 held and 2 out, the card takes about 7 seconds.
        introFader.emplace(panel->introCanvasGroup.get(), kFadeTime, engine::Ease::InOutSine);
        introFader->Show([this, visit] { ComponentTools::Instance()->StartCor(DisableIntroPanel(visit)); });
    } else {
        engine::log::Error("Intro: {} has no IntroPanel with a group to fade; it is skipped", introImage.path);
        ComponentTools::Instance()->StartCor(EnableLoadingText(visit));
    }
    // The fade runs on after the switch.
    if (callback) callback();
}

engine::Routine Intro_GameState::DisableIntroPanel(int visit) {
    co_await engine::WaitForSeconds(showTime);
    if (!visits.Still(this, visit) || !introFader) co_return;
    introFader->Hide([this, visit] { ComponentTools::Instance()->StartCor(EnableLoadingText(visit)); });
}

engine::Routine Intro_GameState::EnableLoadingText(int visit) {
    Game& game = *Game::Instance();
    if (game.LoadingText) game.LoadingText->SetActive(true);
    // Without a fade this coroutine is started from inside OnStart, before its callback; the wait
    // keeps the switch to the title out of that unfinished phase.
    co_await engine::WaitForSeconds(0.01f);
    // A start from the command line may have moved on meanwhile.
    if (visits.Still(this, visit)) GameStatesManager::EnableState(GameStateId::MainMenu);
}

void Intro_GameState::OnExit(engine::Action callback) {
    // The fader works on the card's canvas group, so it is stopped before the card is hidden.
    if (introFader) introFader->Kill();
    introImage.Hide();
    if (callback) callback();
}
