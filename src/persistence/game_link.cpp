/*
 * Stores the installed link in the current world; without a world, an entry or a non-null pointer,
 * Get falls back to one shared default link.
 */
#include "persistence/game_link.h"

#include "platform/scene/world.h"

namespace {

GameLink nothingThere;

// The link installed in a world.
struct InstalledLink {
    GameLink* link = nullptr;
};

}  // namespace

GameLink& GameLink::Get() {
    const InstalledLink* installed =
        engine::World::HasCurrent() ? engine::World::Current().FindLocal<InstalledLink>() : nullptr;
    return installed && installed->link ? *installed->link : nothingThere;
}

void GameLink::Install(GameLink* link) { engine::World::Current().Local<InstalledLink>().link = link; }
