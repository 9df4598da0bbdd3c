#include "persistence/register.h"

#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"

void RegisterPersistenceTypes() {
    engine::TypeRegistry::Register<MonoUnit>("MonoUnit");
    engine::TypeRegistry::Register<SaveManager>("SaveManager");
    engine::TypeRegistry::Register<UnitEditor>("UnitEditor");
}
