/*
 * Brings the game up in two steps: Start prepares settings, graphics and the frame rate, and the
 * WaitSome routine does the rest a frame later, ending with the first state. Until that routine
 * has run the state pointers are null, so code that enters a state through them must come after
 * it. Update drives the weapons whenever a player with a weapon manager exists.
 */
#include "core/game.h"

#include "core/direct_start.h"
#include "persistence/settings.h"
#include "player/player.h"
#include "weapons/register.h"
#include "weapons/weapon_manager.h"
#include "platform/render/camera.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "presentation/audio_manager.h"
#include "presentation/graphics_manager.h"
#include "presentation/language_manager.h"

using engine::log::Error;

Game::Game() = default;
Game::~Game() = default;

void Game::Reflect(engine::Fields<Game>& f) {
    f("ForTelegram", &Game::ForTelegram)("MainCanvas", &Game::MainCanvas)("UiCamera", &Game::UiCamera);
    f("MainMenuScene", &Game::MainMenuScene)("CongratulationScene", &Game::CongratulationScene);
    f("LoadingText", &Game::LoadingText)("TargetSpeed", &Game::TargetSpeed)("Target", &Game::Target);
}

void Game::Awake() { InstallWeapons(world()); }

void Game::Update() {
    // The one per-frame drive of the weapons.
    if (mainPlayer && mainPlayer->weaponManager) mainPlayer->weaponManager->DoUpdate();
    // The Space key's layout editing connects here when the touch-layout editor lands.
}

void Game::Start() {
    Error("%%%%%%%%%%%%%%   00001");
    Settings::Init();
    GraphicsManager::Instance()->CheckGraphics();
    // Nothing in WaitSome runs before its one-frame wait, so the frame rate below is set before
    // languages, audio and states are touched.
    StartRoutine(WaitSome());
    (void)Settings::Setting_LimitFps.Value();  // read, whatever it holds: the rate is always unlimited
    UnlimitFrameRate();
}

engine::Routine Game::WaitSome() {
    co_await engine::NextFrame();
    Error("%%%%%%%%%%%%%%   00002");
    LanguageManager::Instance()->Init();
    Error("%%%%%%%%%%%%%%   00003");
    float b = Settings::Setting_Brightness.Value();
    // One value goes to red, green and blue alike, so a brightness of 0.5 gives the grey {0.5,
    // 0.5, 0.5} with alpha 1.
    engine::RenderSettings::ambientLight = {b, b, b, 1};
    AudioManager::Instance()->PreloadAudio();
    // The leading :: picks the class, since inside Game the plain name means the member pointer of
    // the same name.
    Intro_GameState = std::make_unique<::Intro_GameState>();
    MainMenu_GameState = std::make_unique<::MainMenu_GameState>();
    LoadGame_GameState = std::make_unique<::LoadGame_GameState>();
    Dead_GameState = std::make_unique<::Dead_GameState>();
    End_GameState = std::make_unique<::End_GameState>();
    Win_GameState = std::make_unique<::Win_GameState>();
    NewGame_GameState = std::make_unique<::NewGame_GameState>();
    Game_GameState = std::make_unique<::Game_GameState>();
    NextLevel_GameState = std::make_unique<::NextLevel_GameState>();
    // The key mapper's Init connects here when the keyboard mapping lands.
    Error("%%%%%%%%%%%%%%   00004");
    // A pending direct start takes the intro's place. EnableState gets a bare pointer; Game keeps
    // ownership of the state.
    if (DirectStart::Pending()) StartRoutine(DirectStart::Run());
    else GameStatesManager::EnableState(Intro_GameState.get());
}

void Game::UnlimitFrameRate() {
    engine::Quality::SetVSync(false);
    engine::Quality::SetTargetFrameRate(120);
}

void Game::SetLimitTo30() { UnlimitFrameRate(); }
void Game::SetLimitTo60() { UnlimitFrameRate(); }
void Game::GetVsync() { Error("{}", engine::Quality::vSync() ? 1 : 0); }
// Stops scaled time until ExitControllSetup sets the scale to 1, whatever it was before.
void Game::FirstStepControlEnable() { engine::Time::SetTimeScale(0); }
void Game::ExitControllSetup() { engine::Time::SetTimeScale(1); }
void Game::TestEndGame() { GameStatesManager::EnableState(End_GameState.get()); }

void InitSettingKostil::Start() { engine::SceneManager::LoadScene("MainScene"); }
