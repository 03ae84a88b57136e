#pragma once

#include "engine/core/Handle.h"

namespace engine {
class Animator;
class BoxCollider;
class CapsuleCollider;
class NavMeshAgent;
class RigidBody;
class SceneObject;
class SphereCollider;
class Transform;
}  // namespace engine

namespace MorvaneSdk::GameTool::BehaviourTree {

// What the nodes of one runner's tree may act on: the runner's scene object and the first component
// of each kind on that object itself (none where it has none).
struct Context {
    engine::Handle<engine::SceneObject> gameObject;
    engine::Transform* transform = nullptr;  // lives as long as gameObject
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::RigidBody> physics;
    engine::Handle<engine::NavMeshAgent> agent;
    engine::Handle<engine::SphereCollider> sphereCollider;
    engine::Handle<engine::BoxCollider> boxCollider;
    engine::Handle<engine::CapsuleCollider> capsuleCollider;

    static Context CreateFromGameObject(engine::SceneObject& gameObject);
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
