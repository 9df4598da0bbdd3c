#include "core/register.h"

#include "core/component_tools.h"
#include "core/game.h"
#include "core/level_manager.h"

void RegisterCoreTypes() {
    engine::TypeRegistry::Register<Game>("Game");
    engine::TypeRegistry::Register<InitSettingKostil>("InitSettingKostil");
    engine::TypeRegistry::Register<ComponentTools>("ComponentTools");
    engine::TypeRegistry::Register<LevelManager>("LevelManager");
}
