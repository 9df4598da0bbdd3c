#include "core/register.h"

#include "core/component_tools.h"
#include "core/game.h"
#include "core/level_manager.h"
#include "core/lightmap_manager.h"
#include "core/running_game_link.h"

void RegisterCoreTypes() {
    engine::TypeRegistry::Register<Game>("Game");
    engine::TypeRegistry::Register<InitSettingKostil>("InitSettingKostil");
    engine::TypeRegistry::Register<ComponentTools>("ComponentTools");
    engine::TypeRegistry::Register<LevelManager>("LevelManager");
    engine::TypeRegistry::Register<Lightmap_Manager>("Lightmap_Manager");
    RunningGameLink::Install();
}
