/*
 * Keeps the current player in a slot of the current world, so each world has its own and the
 * latest player made takes the slot.
 */
#include "core/current_player.h"

#include "platform/scene/world.h"

namespace {

struct Slot {
    engine::Ref<CurrentPlayer> player;
};

}  // namespace

CurrentPlayer* CurrentPlayer::Get() {
    if (!engine::World::HasCurrent()) return nullptr;
    // FindLocal only looks, so asking for the player in a world that never had one gives null.
    const Slot* slot = engine::World::Current().FindLocal<Slot>();
    return slot ? slot->player.get() : nullptr;
}

CurrentPlayer::CurrentPlayer() { engine::World::Current().Local<Slot>().player = this; }

void CurrentPlayer::Leave() {
    // The comparison keeps an older player that leaves late from emptying the slot of a newer one.
    if (Get() == this) engine::World::Current().Local<Slot>().player = nullptr;
}
