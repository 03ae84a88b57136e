/*
 * Advances through the children from the stored index for as long as they succeed.
 */
#include "sdk/behaviour_tree/Sequencer.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Node::State Sequencer::OnUpdate() {
    for (int32_t i = current; i < static_cast<int32_t>(children.size()); ++i) {
        current = i;
        const State result = children[static_cast<size_t>(i)]->Update();
        if (result == State::Running || result == State::Failure)
            return result;
    }
    // Also reached with no children, so an empty sequencer succeeds.
    return State::Success;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
