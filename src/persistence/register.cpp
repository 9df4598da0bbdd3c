/*
 * Registers five component types with the registrar in one call, each under a string equal to its
 * class name, so a lookup by name matches the code.
 */
#include "persistence/register.h"

#include "core/registrar.h"
#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/trigger_activator.h"
#include "persistence/unit_editor.h"
#include "persistence/version.h"

void RegisterPersistence(Registrar& r) {
    r.Type<MonoUnit>("MonoUnit");
    r.Type<TriggerActivator>("TriggerActivator");
    r.Type<SaveManager>("SaveManager");
    r.Type<UnitEditor>("UnitEditor");
    r.Type<Version>("Version");
    r.Type<VersionControll>("VersionControll");
}
