#include "persistence/register.h"

#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/trigger_activator.h"
#include "persistence/unit_editor.h"
#include "persistence/version.h"

void RegisterPersistenceTypes() {
    engine::TypeRegistry::Register<MonoUnit>("MonoUnit");
    engine::TypeRegistry::Register<TriggerActivator>("TriggerActivator");
    engine::TypeRegistry::Register<SaveManager>("SaveManager");
    engine::TypeRegistry::Register<UnitEditor>("UnitEditor");
    engine::TypeRegistry::Register<Version>("Version");
    engine::TypeRegistry::Register<VersionControll>("VersionControll");
}
