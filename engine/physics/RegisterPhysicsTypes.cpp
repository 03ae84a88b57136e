/*
 * Registers the physics enums and components with a type registry under fixed string names, which
 * are separate from the C++ identifiers: renaming a string breaks content that uses it, even when
 * the C++ side stays the same.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    using C = RigidBodyConstraints;
    // The combined values stand beside the single axes, so content can name a whole group at once.
    // A new flag must also be part of FreezeAll, because RigidBody masks its constraints with that
    // value and drops any bit outside it.
    registry.RegisterEnum<C>("RigidBodyConstraints", {{"None", C::None},
                                                      {"FreezePositionX", C::FreezePositionX},
                                                      {"FreezePositionY", C::FreezePositionY},
                                                      {"FreezePositionZ", C::FreezePositionZ},
                                                      {"FreezeRotationX", C::FreezeRotationX},
                                                      {"FreezeRotationY", C::FreezeRotationY},
                                                      {"FreezeRotationZ", C::FreezeRotationZ},
                                                      {"FreezePosition", C::FreezePosition},
                                                      {"FreezeRotation", C::FreezeRotation},
                                                      {"FreezeAll", C::FreezeAll}});
    // ForceMode is an argument of AddForce and not one of RigidBody's described fields;
    // registering it lets content give a mode by name.
    registry.RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                   {"Acceleration", ForceMode::Acceleration},
                                                   {"Impulse", ForceMode::Impulse},
                                                   {"VelocityChange", ForceMode::VelocityChange}});
    registry.RegisterComponent<RigidBody>("RigidBody");
    registry.RegisterComponent<BoxCollider>("BoxCollider");
    registry.RegisterComponent<SphereCollider>("SphereCollider");
    registry.RegisterComponent<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
