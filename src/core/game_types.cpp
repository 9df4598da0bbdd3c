/*
 * Runs the subsystems' registrations one after another, so that their component types can be found
 * by name when content is read. A new subsystem needs its own call in this list.
 */
#include "core/game_types.h"

#include "ads/register.h"
#include "core/register.h"
#include "culling/register.h"
#include "hud/register.h"
#include "persistence/register.h"
#include "player/register.h"
#include "presentation/register.h"
#include "weapons/pool_manager.h"
#include "weapons/register.h"
#include "world/register.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterPersistenceTypes();
    RegisterPresentationTypes();
    RegisterPoolTypes();
    RegisterWeaponTypes();
    RegisterPlayerTypes();
    RegisterHudTypes();
    RegisterWorldTypes();
    RegisterCullingTypes();
    RegisterAdsTypes();
}
