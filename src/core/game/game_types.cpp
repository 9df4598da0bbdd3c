/*
 * Builds the game's one Registrar: each folder's function adds to it in table order, then the
 * root's own component types and an installer follow. GameRegistrar keeps the result, and
 * Game::Awake installs it into its world.
 */
#include "core/game/game_types.h"

#include "ads/register.h"
#include "core/game/game.h"
#include "core/game/game_manager.h"
#include "core/game/panels/load_placeholder_panel.h"
#include "core/game/panels/screen_panels.h"
#include "core/game/player_start_point.h"
#include "player/running_game_link.h"
#include "core/levels/register.h"
#include "core/register.h"
#include "core/registrar.h"
#include "culling/register.h"
#include "hud/link/register.h"
#include "hud/register.h"
#include "menus/register.h"
#include "monsters/register.h"
#include "persistence/register.h"
#include "player/register.h"
#include "pools/register.h"
#include "presentation/register.h"
#include "procmap/demo/register.h"
#include "weapons/register.h"
#include "world/register.h"

namespace {

// Lowest layer first.
constexpr void (*kFolders[])(Registrar&) = {
    RegisterCore,   RegisterPools,   RegisterPersistence, RegisterLevels,  RegisterPresentation,
    RegisterHud,    RegisterWeapons, RegisterPlayer,      RegisterWorld,   RegisterMonsters, RegisterHudLink,
    RegisterCulling, RegisterAds,   RegisterMenus,       RegisterProcmap,
};

Registrar Collect() {
    Registrar r;
    for (auto folder : kFolders) folder(r);
    r.Type<Game>("Game");
    r.Type<InitSettingKostil>("InitSettingKostil");
    r.Type<PlayerStartPoint>("PlayerStartPoint");
    r.Type<GameManager>("GameManager");
    r.Type<WinPanel>("WinPanel");
    r.Type<EndGamePanel>("EndGamePanel");
    r.Type<IntroPanel>("IntroPanel");
    r.Type<LoadPlaceholder_Panel>("LoadPlaceholder_Panel");
    // The types above are registered now, while this lambda is only handed over, to be run when
    // the registrar is installed into a world.
    r.Install([](engine::World&) { RunningGameLink::Install(); });
    return r;
}

}  // namespace

const Registrar& GameRegistrar() {
    // The local static runs Collect once, on the first call, even if several threads arrive
    // together; later calls return the same object.
    static const Registrar registrar = Collect();
    return registrar;
}
