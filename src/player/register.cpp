#include "player/register.h"

#include "core/registrar.h"
#include "player/crosshire.h"
#include "player/gms_player.h"

void RegisterPlayer(Registrar& r) {
    r.Type<Crosshire>("Crosshire");
    r.Type<GMSPlayer>("GMSPlayer");
}
