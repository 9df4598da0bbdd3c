/*
 * Brings up the title and takes it down again. OnStart clears away a running level, applies the
 * stored volumes and opens the title menu over its backdrop; OnIdle starts the music, and OnExit
 * closes the menus, hides the backdrop and stops that music.
 */
#include "core/game/states/main_menu_game_state.h"

#include "core/di.h"
#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "menus/main_menu_container.h"
#include "menus/main_menu_state.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "presentation/audio_manager.h"

MainMenu_GameState::MainMenu_GameState() { DI::Add(this); }

void MainMenu_GameState::OnStart(engine::Action callback) {
    // From play (the in-game menu's way out): the level and the player go first.
    PlayerLifecycle::LeaveLevel();
    AudioManager& audio = *AudioManager::Instance();
    // The stored volumes are applied before OnIdle starts the music, so it does not begin at
    // another loudness.
    audio.SetSoundMixersVolume(Settings::Setting_SoundVolume.Value());
    audio.SetMusicMixerVolume(Settings::Setting_MusicVolume.Value());
    Game& game = *Game::Instance();
    if (game.LoadingText) game.LoadingText->SetActive(false);
    MainMenuContainer::OpenTitle();
    if (game.MainMenuScene) game.MainMenuScene->SetActive(true);
    engine::log::Error("> MainMenu GameState");
    if (callback) callback();
}

void MainMenu_GameState::OnIdle(engine::Action callback) {
    // The returned source is kept so that OnExit can stop this very music.
    menuMusic = AudioManager::Instance()->PlayMusic("MainMenuMusic", {}, 0);
    if (callback) callback();
}

void MainMenu_GameState::OnExit(engine::Action callback) {
    // A start that leaves the title by another way than its menus closes them.
    MainMenuContainer::Enable<Default_MainMenuState>();
    Game& game = *Game::Instance();
    if (game.MainMenuScene) game.MainMenuScene->SetActive(false);
    AudioManager::Instance()->StopMusic(menuMusic);
    menuMusic = nullptr;
    if (callback) callback();
}
