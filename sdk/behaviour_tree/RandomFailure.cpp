/*
 * Draws anew on each update; with chanceOfFailure 0.5, a draw of 0.7 fails and 0.5 succeeds.
 */
#include "sdk/behaviour_tree/RandomFailure.h"

#include "engine/core/Random.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Node::State RandomFailure::OnUpdate() {
    return engine::Random::Value() > chanceOfFailure ? State::Failure : State::Success;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
