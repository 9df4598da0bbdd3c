/*
 * Registers the level components under the names that content files use; ReadCampaign searches for
 * the same "LevelManager".
 */
#include "core/levels/register.h"

#include "core/levels/level_look.h"
#include "core/levels/level_manager.h"
#include "core/registrar.h"

void RegisterLevels(Registrar& r) {
    r.Type<LevelManager>("LevelManager");
    r.Type<LevelLook>("LevelLook");
}
