/*
 * Draws the child index once per start and keeps it in current, so a running child is not swapped
 * for another between updates.
 */
#include "sdk/behaviour_tree/RandomSelector.h"

#include "engine/core/Random.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void RandomSelector::OnStart() {
    current = engine::Random::Range(0, static_cast<int>(children.size()));
}

Node::State RandomSelector::OnUpdate() {
    if (current < 0 || current >= static_cast<int32_t>(children.size()))
        return State::Failure;  // made in code without children
    return children[static_cast<size_t>(current)]->Update();
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
