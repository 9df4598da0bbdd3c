#pragma once

namespace engine {

// Makes BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
// Rigidbody and CharacterController known to content files by name.
void RegisterPhysicsTypes();

}  // namespace engine
