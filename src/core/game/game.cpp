#include "core/game/game.h"

#include "core/di.h"
#include "core/game/direct_start.h"
#include "core/game/game_types.h"
#include "core/registrar.h"
#include "hud/key_mapper.h"
#include "hud/ui_position_element.h"
#include "persistence/settings.h"
#include "player/player.h"
#include "weapons/weapon_manager.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "presentation/audio_manager.h"
#include "presentation/graphics_manager.h"
#include "presentation/language_manager.h"

#include <tuple>
#include <type_traits>

using engine::log::Error;

Game::Game() = default;

Game::~Game() {
    // The states leave the registry before they die with the root.
    std::apply([](auto&... state) { (DI::Remove(state.get()), ...); }, States());
}

void Game::Reflect(engine::Fields<Game>& f) { GameRoot::Reflect(f); }

void Game::Awake() { GameRegistrar().InstallInto(world()); }

void Game::Update() {
    if (!mainPlayer) return;
    // The one per-frame drive of the weapons.
    if (mainPlayer->weaponManager) mainPlayer->weaponManager->DoUpdate();
    if (engine::Input::Main().GetKeyDown(engine::Key::Space)) EnablePositions();
}

void Game::EnablePositions() {
    std::vector<UiPositionElement*> active;
    for (UiPositionElement* e : UiPositionElement::AllPositionElements()) {
        if (e->isActiveAndEnabled()) active.push_back(e);
    }
    EnablePositiongElements = !EnablePositiongElements;
    for (UiPositionElement* e : active) e->SetActive(EnablePositiongElements);
}

void Game::Start() {
    Error("%%%%%%%%%%%%%%   00001");
    Settings::Init();
    GraphicsManager::Instance()->CheckGraphics();
    StartRoutine(WaitSome());
    // The stored limit, as the options panel names it.
    GraphicsManager::ApplyFpsLimit();
    // The player's own vertical-sync choice, as the graphics menu stored it.
    engine::Quality::SetVSync(Settings::Setting_Vsync.Value());
}

engine::Routine Game::WaitSome() {
    co_await engine::NextFrame();
    Error("%%%%%%%%%%%%%%   00002");
    LanguageManager::Instance()->Init();
    Error("%%%%%%%%%%%%%%   00003");
    float b = Settings::Setting_Brightness.Value();
    engine::RenderSettings::ambientLight = {b, b, b, 1};
    AudioManager::Instance()->PreloadAudio();
    MakeStates();
    // A test scene may do without the key mapper; the key table is read all the same.
    if (KeyMapper* keys = world().FindObjectOfType<KeyMapper>()) keys->Init();
    else KeyConfig::Init();
    Error("%%%%%%%%%%%%%%   00004");
    // A scene that brings its own player (a test room) is played at once.
    if (mainPlayer) GameStatesManager::EnableState(Game_GameState.get());
    else if (DirectStart::Pending()) StartRoutine(DirectStart::Run());
    else GameStatesManager::EnableState(Intro_GameState.get());
}

void Game::MakeStates() {
    // Made in roster order, each put in the machine's roster under its role.
    int role = 0;
    auto make = [&role](auto& state) {
        state = std::make_unique<typename std::remove_reference_t<decltype(state)>::element_type>();
        GameStatesManager::SetState(static_cast<GameStateId>(role++), state.get());
    };
    std::apply([&make](auto&... state) { (make(state), ...); }, States());
}

void Game::UnlimitFrameRate() {
    engine::Quality::SetVSync(false);
    engine::Quality::SetTargetFrameRate(kTargetFrameRate);
}

void Game::SetLimitTo30() { UnlimitFrameRate(); }
void Game::SetLimitTo60() { UnlimitFrameRate(); }
void Game::GetVsync() { Error("{}", engine::Quality::vSync() ? 1 : 0); }
void Game::FirstStepControlEnable() { engine::Time::SetTimeScale(0); }
void Game::ExitControllSetup() { engine::Time::SetTimeScale(1); }
void Game::TestEndGame() { GameStatesManager::EnableState(End_GameState.get()); }

void Game::TestPlayer() {
    Player* player = mainPlayer.get();
    if (!player) return;
    Error("> armor {} health {}", player->armor(), player->health());
    player->SetArmor(15);
    player->SetHealth(30);
    Error("> armor {} health {}", player->armor(), player->health());
}

void InitSettingKostil::Start() { engine::SceneManager::LoadScene("MainScene"); }
