/*
 * Prepares the main menu on each enable. OnEnable binds Resume, asks InPlay which entries belong
 * on screen, runs the base fade and show animations, then sets up the reward buttons from the ad
 * state at that moment. The buttons that lead to other menus are not bound here but by the menu
 * state.
 */
#include "menus/main_menu_panel.h"

#include "ads/ads_manager.h"
#include "core/game_state.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "player/player.h"

void MainMenuPanel::Reflect(engine::Fields<MainMenuPanel>& f) {
    MenuPanel::Reflect(f);
    f("ResumeButton", &MainMenuPanel::ResumeButton)("NewGameButton", &MainMenuPanel::NewGameButton);
    f("LoadGameButton", &MainMenuPanel::LoadGameButton)("SaveGameButton", &MainMenuPanel::SaveGameButton);
    f("OptionsButton", &MainMenuPanel::OptionsButton)("ExitButton", &MainMenuPanel::ExitButton);
    f("RewardHealth", &MainMenuPanel::RewardHealth)("RewardAmmo", &MainMenuPanel::RewardAmmo);
    f("RewardArmor", &MainMenuPanel::RewardArmor)("BackButtonObject", &MainMenuPanel::BackButtonObject);
}

// With no current game state this is false, so the menu then takes its title form.
bool MainMenuPanel::InPlay() {
    GameState* current = GameStatesManager::CurrentState();
    return current && current != GameStatesManager::State(GameStateId::MainMenu) &&
           current != GameStatesManager::State(GameStateId::Intro);
}

void MainMenuPanel::OnEnable() {
    if (ResumeButton) {
        // OnEnable runs on each showing, so the panel's old handler goes first; otherwise handlers
        // would pile up and one click would run several.
        ResumeButton->onClick.RemoveAll(this);
        ResumeButton->onClick.Add(this, [] {
            if (Player* player = Player::Current()) player->CloseMenu();
        });
    }
    GameState* current = GameStatesManager::CurrentState();
    engine::log::Error(">>> {}", current ? engine::DemangledName(typeid(*current)) : std::string("none"));
    ShowPlayControls(InPlay());
    MenuPanel::OnEnable();
    SetUpRewards();
}

void MainMenuPanel::ShowPlayControls(bool inPlay) {
    // At the title there is nothing to save, resume or quit.
    if (SaveGameButton) {
        // Save's parent object is switched when there is one, so whatever else sits under it goes
        // with the button.
        engine::Transform* parent = SaveGameButton->gameObject().transform().parent();
        (parent ? parent->gameObject() : SaveGameButton->gameObject()).SetActive(inPlay);
    }
    if (BackButtonObject) BackButtonObject->SetActive(inPlay);
}

void MainMenuPanel::SetUpRewards() {
    // Without an ads manager the buttons are still set up, but dimmed to 0.4 and not interactable.
    AdsManager* ads = AdsManager::Instance().get();
    const bool ready = ads && ads->RewardAvailable();
    for (auto [button, reward] : {std::pair{RewardHealth.get(), &AdsManager::RewardHealth},
                                  std::pair{RewardAmmo.get(), &AdsManager::RewardAmmo},
                                  std::pair{RewardArmor.get(), &AdsManager::RewardArmor}}) {
        if (!button) continue;
        button->SetInteractable(ready);
        if (auto* group = button->GetComponent<engine::CanvasGroup>()) {
            group->SetInteractable(ready);
            group->SetAlpha(ready ? 1 : 0.4f);
        }
        button->onClick.RemoveAll(this);
        button->onClick.Add(this, [reward] {
            // The manager is looked up again at the click, since it may have gone since the menu
            // opened.
            if (AdsManager* manager = AdsManager::Instance().get()) (manager->*reward)();
        });
    }
}
