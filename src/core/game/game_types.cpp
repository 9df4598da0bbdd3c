#include "core/game/game_types.h"

#include "ads/register.h"
#include "core/game/game.h"
#include "core/game/player_start_point.h"
#include "player/running_game_link.h"
#include "core/levels/register.h"
#include "core/register.h"
#include "core/registrar.h"
#include "culling/register.h"
#include "hud/register.h"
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
    RegisterHud,    RegisterWeapons, RegisterPlayer,      RegisterWorld,   RegisterMonsters, RegisterCulling, RegisterAds,
    RegisterProcmap,
};

Registrar Collect() {
    Registrar r;
    for (auto folder : kFolders) folder(r);
    r.Type<Game>("Game");
    r.Type<InitSettingKostil>("InitSettingKostil");
    r.Type<PlayerStartPoint>("PlayerStartPoint");
    r.Install([](engine::World&) { RunningGameLink::Install(); });
    return r;
}

}  // namespace

const Registrar& GameRegistrar() {
    static const Registrar registrar = Collect();
    return registrar;
}
