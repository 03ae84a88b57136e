#include "sdk/behaviour_tree/RandomPosition.h"

#include "engine/core/Random.h"
#include "sdk/behaviour_tree/Blackboard.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Node::State RandomPosition::OnUpdate() {
    if (!blackboard)
        return State::Failure;  // a node that was never bound to a tree
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    blackboard->moveToPosition = engine::Vec3(x, y, 0.0f);
    return State::Success;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
