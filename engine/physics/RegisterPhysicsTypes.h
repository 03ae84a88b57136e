#pragma once

namespace engine {

class TypeRegistry;

// Makes RigidBody, BoxCollider, SphereCollider and CapsuleCollider (under those names) and the
// RigidBodyConstraints and ForceMode enums (by value names) readable from content files.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
