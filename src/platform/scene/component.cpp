/*
 * Connects a component to its World: switching it on or off, dropping ticks its type does not
 * override, and running its routines. Calls here need an owner, except SetEnabled and TypeName.
 */
#include "platform/scene/component.h"

#include "platform/log/log.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the object is constructed, or once destruction has begun, only the flag changes.
    if (!owner_ || !owner_->constructed_ || destroying_) return;
    if (enabled) {
        // live_ keeps GoLive and GoDormant paired, so neither runs twice in a row from here.
        if (awoken_ && owner_->activeInHierarchy() && !live_) world().GoLive(this);
    } else if (live_) {
        world().GoDormant(this);
    }
}

void Component::FixedUpdate() { world().DropTick(*this, World::kFixedTick); }
void Component::Update() { world().DropTick(*this, World::kFrameTick); }
void Component::LateUpdate() { world().DropTick(*this, World::kLateTick); }

// typeid of the dereferenced object gives the derived type, not Component.
std::string Component::TypeName() const { return TypeRegistry::NameOf(typeid(*this)); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() || destroying_) {
        log::Error("{}: routine not started because the object '{}' is inactive", TypeName(), owner_->name());
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAll(this); }

}  // namespace engine
