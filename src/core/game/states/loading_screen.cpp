#include "core/game/states/loading_screen.h"

#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "core/game/states/screen_parent.h"
#include "core/levels/level_manager.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"

void LoadingScreen::Show(const Level& level) {
    Destroy();
    engine::Ref<engine::Prefab> panel = level.placeHolder;
    if (!panel) panel = engine::Resources::Load(kDefault);
    if (!panel) {
        engine::log::Error("Loading: no loading panel for {} and no {}", level.name, kDefault);
        return;
    }
    placeHolderGO = engine::Instantiate(*panel, ScreenParent());
    placeHolder = placeHolderGO ? placeHolderGO->GetComponent<LoadPlaceholder_Panel>() : nullptr;
    if (!placeHolder) {
        engine::log::Error("Loading: the loading panel of {} has no LoadPlaceholder_Panel", level.name);
        return;
    }
    placeHolder->ShowLoadingText();
}

void LoadingScreen::ShowContinueButton() {
    if (placeHolder) placeHolder->ShowContinueButton();
    // Without a panel there is nothing to press: play goes on by itself.
    else PlayerLifecycle::Release();
}

void LoadingScreen::Destroy() {
    // Out of sight now, freed at the end of the frame: its own continue
    // button may be what led here.
    if (placeHolderGO) {
        placeHolderGO->SetActive(false);
        engine::World::Current().Destroy(placeHolderGO.get());
    }
    placeHolderGO = nullptr;
    placeHolder = nullptr;
}

void LoadingScreen::Abandon(const engine::Action& onComplete) {
    // The switch into the loading state completes first, or the title, still
    // the current state, would not be shown again.
    if (onComplete) onComplete();
    Destroy();
    GameStatesManager::EnableState(GameStateId::MainMenu);
}
