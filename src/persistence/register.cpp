#include "persistence/register.h"

#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"

void RegisterPersistenceTypes() {
    engine::TypeRegistry::Register<SaveManager>("SaveManager");
    engine::TypeRegistry::Register<UnitEditor>("UnitEditor");
}
