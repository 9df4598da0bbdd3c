#include "core/game/states/main_menu_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/direct_start.h"
#include "core/game/game.h"
#include "core/game/states/new_game_game_state.h"
#include "core/game/states/player_lifecycle.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "presentation/audio_manager.h"

namespace {

constexpr int kNormal = 1;

engine::Button* ButtonOf(ResourceContainer<engine::GameObject>& panel, std::string_view name) {
    if (!panel.SpawnedObject || !panel.SpawnedObject->activeSelf()) return nullptr;
    engine::Transform* t = panel.SpawnedObject->transform().Find(name);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

MainMenu_GameState::MainMenu_GameState() { DI::Add(this); }

void MainMenu_GameState::OnStart(engine::Action callback) {
    // From play (the in-game menu's way out): the level and the player go first.
    PlayerLifecycle::LeaveLevel();
    AudioManager& audio = *AudioManager::Instance();
    audio.SetSoundMixersVolume(Settings::Setting_SoundVolume.Value());
    audio.SetMusicMixerVolume(Settings::Setting_MusicVolume.Value());
    Game& game = *Game::Instance();
    if (game.LoadingText) game.LoadingText->SetActive(false);
    ShowPanels();
    if (game.MainMenuScene) game.MainMenuScene->SetActive(true);
    engine::log::Error("> MainMenu GameState");
    if (callback) callback();
}

void MainMenu_GameState::ShowPanels() {
    Game& game = *Game::Instance();
    engine::Transform* canvas = game.MainCanvas ? &game.MainCanvas->transform() : nullptr;
    background.Show(canvas);
    title.Show(canvas);
    if (!title.SpawnedObject) return;
    // Above the background, whichever was made first.
    title.SpawnedObject->transform().SetAsLastSibling();
    for (auto [name, action] : {std::pair{"NewGame", &MainMenu_GameState::NewGame},
                                std::pair{"Continue", &MainMenu_GameState::Continue}}) {
        engine::Button* button = ButtonOf(title, name);
        if (!button) {
            engine::log::Error("MainMenu: {} has no {} button", title.path, name);
            continue;
        }
        button->onClick.RemoveAll(this);
        button->onClick.Add(this, action);
        button->SetInteractable(true);
    }
    if (engine::Button* cont = ContinueButton()) {
        const bool saved = SaveManager::GetLastSave().has_value();
        cont->SetInteractable(saved);
        // The label fades with its button, so nothing looks tappable that is not.
        if (engine::Text* label = cont->gameObject().GetComponentInChildren<engine::Text>()) {
            engine::Color c = label->color();
            c.a = saved ? 1 : 0.4f;
            label->SetColor(c);
        }
    }
}

void MainMenu_GameState::OnIdle(engine::Action callback) {
    menuMusic = AudioManager::Instance()->PlayMusic("MainMenuMusic", {}, 0);
    if (callback) callback();
}

void MainMenu_GameState::OnExit(engine::Action callback) {
    background.Hide();
    title.Hide();
    Game& game = *Game::Instance();
    if (game.MainMenuScene) game.MainMenuScene->SetActive(false);
    AudioManager::Instance()->StopMusic(menuMusic);
    menuMusic = nullptr;
    if (callback) callback();
}

engine::Button* MainMenu_GameState::NewGameButton() { return ButtonOf(title, "NewGame"); }
engine::Button* MainMenu_GameState::ContinueButton() { return ButtonOf(title, "Continue"); }

void MainMenu_GameState::NewGame() {
    // The difficulty menu has not been shown yet on a first start.
    if (Settings::Setting_Difficulty.Value() < 0) Settings::Setting_Difficulty.SetValue(kNormal);
    GameStatesManager::EnableState(DI::Resolve<NewGame_GameState>());
}

void MainMenu_GameState::Continue() {
    // One load at a time: the title stays up until the level is in.
    for (engine::Button* b : {NewGameButton(), ContinueButton()}) {
        if (b) b->SetInteractable(false);
    }
    DirectStart::RequestLoad(std::nullopt);
    ComponentTools::Instance()->StartCor(DirectStart::Run());
}
