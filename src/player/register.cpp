#include "player/register.h"

#include "platform/scene/type_registry.h"
#include "player/crosshire.h"
#include "player/gms_player.h"
#include "player/player_extension.h"
#include "player/player_start_point.h"

void RegisterPlayerTypes() {
    engine::TypeRegistry::Register<Crosshire>("Crosshire");
    engine::TypeRegistry::Register<GMSPlayer>("GMSPlayer");
    engine::TypeRegistry::Register<PlayerExtension>("PlayerExtension");
    engine::TypeRegistry::Register<PlayerStartPoint>("PlayerStartPoint");
}
