/*
 * Ties core component types to their names in content files; renaming a string here breaks content
 * that uses it.
 */
#include "core/register.h"

#include "core/component_tools.h"
#include "core/lightmap_manager.h"
#include "core/player_extension.h"
#include "core/registrar.h"

void RegisterCore(Registrar& r) {
    r.Type<ComponentTools>("ComponentTools");
    r.Type<Lightmap_Manager>("Lightmap_Manager");
    r.Type<PlayerExtension>("PlayerExtension");
}
