/*
 * Looks up a scene object's components once and keeps them in a Context that nodes read on later
 * ticks. A component added to the object after the call is not in it; the context has to be built
 * again to pick it up.
 */
#include "sdk/behaviour_tree/Context.h"

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Context Context::CreateFromGameObject(engine::SceneObject& gameObject) {
    Context context;
    context.gameObject = &gameObject;
    context.transform = &gameObject.GetTransform();
    context.animator = gameObject.GetComponent<engine::Animator>();
    context.physics = gameObject.GetComponent<engine::RigidBody>();
    context.agent = gameObject.GetComponent<engine::NavMeshAgent>();
    context.sphereCollider = gameObject.GetComponent<engine::SphereCollider>();
    context.boxCollider = gameObject.GetComponent<engine::BoxCollider>();
    context.capsuleCollider = gameObject.GetComponent<engine::CapsuleCollider>();
    return context;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
