/*
 * Stands in for the game root in the player and weapon tests. The registrar, built once, is
 * installed into the world when the root wakes, together with the running game link and the state
 * roster; the root's start then prepares settings, graphics and language. The start point creates
 * the player and hands it to the root, whose update drives the weapons from then on.
 */
#include "room_root.h"

#include "ads/register.h"
#include "core/levels/register.h"
#include "core/register.h"
#include "core/registrar.h"
#include "culling/register.h"
#include "hud/link/register.h"
#include "hud/register.h"
#include "monsters/register.h"
#include "persistence/register.h"
#include "persistence/settings.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "player/gms_player.h"
#include "player/player.h"
#include "player/register.h"
#include "player/running_game_link.h"
#include "player/start_record.h"
#include "pools/register.h"
#include "presentation/graphics_manager.h"
#include "presentation/language_manager.h"
#include "presentation/register.h"
#include "weapons/register.h"
#include "weapons/weapon_manager.h"
#include "world/register.h"

namespace {

// Every folder below the root, lowest layer first: what the room's content
// and the tests' own templates may name.
const Registrar& RoomRegistrar() {
    // Built on the first call and shared afterwards. SceneRun calls RegisterRoomTypes before the
    // engine starts, so Awake finds the registrar ready.
    static const Registrar registrar = [] {
        Registrar r;
        for (auto folder : {RegisterCore, RegisterPools, RegisterPersistence, RegisterLevels, RegisterPresentation,
                            RegisterHud, RegisterWeapons, RegisterPlayer, RegisterWorld, RegisterMonsters, RegisterHudLink,
                            RegisterCulling, RegisterAds}) {
            folder(r);
        }
        r.Type<RoomRoot>("Game");
        r.Type<RoomStart>("PlayerStartPoint");
        return r;
    }();
    return registrar;
}

}  // namespace

void RegisterRoomTypes() { (void)RoomRegistrar(); }

RoomRoot::RoomRoot() = default;
RoomRoot::~RoomRoot() = default;

void RoomRoot::Reflect(engine::Fields<RoomRoot>& f) { GameRoot::Reflect(f); }

void RoomRoot::Awake() {
    RoomRegistrar().InstallInto(world());
    RunningGameLink::Install();
    // The roster gets pointers into states_, indexed by GameStateId, so each role has its own
    // plain state.
    for (size_t i = 0; i < states_.size(); ++i) GameStatesManager::SetState(static_cast<GameStateId>(i), &states_[i]);
}

void RoomRoot::Start() {
    if (!Settings::IsInit()) Settings::Init();
    GraphicsManager::Instance()->CheckGraphics();
    LanguageManager::Instance()->Init();
}

void RoomRoot::Update() {
    // Frames before the start point has run have no player, hence the guard.
    if (player && player->weaponManager) player->weaponManager->DoUpdate();
}

void RoomStart::Start() {
    RoomRoot& root = *RoomRoot::Instance();
    // Only the first start point makes a player; a later one leaves the existing player alone.
    if (root.player) return;
    root.player = std::make_unique<Player>();
    root.player->CreatePlayer(StartRecord(transform(), health, armor));
    GameStatesManager::EnableState(GameStateId::Game);
    if (GMSPlayer* movement = GMSPlayer::Instance().get()) movement->SetEnabled(true);
    root.player->SetEnable(true);
}
