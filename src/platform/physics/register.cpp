/*
 * Binds each concrete physics component class to a string key in the type registry; the keys are
 * literals, so renaming a class here leaves the name that content uses unchanged.
 */
#include "platform/physics/register.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/type_registry.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<MeshCollider>("MeshCollider");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<CharacterController>("CharacterController");
}

}  // namespace engine
