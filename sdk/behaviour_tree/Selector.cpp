/*
 * Tries children from the stored index onward until one does not fail.
 */
#include "sdk/behaviour_tree/Selector.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Node::State Selector::OnUpdate() {
    for (int32_t i = current; i < static_cast<int32_t>(children.size()); ++i) {
        // Stored before the update, so if child 2 returns Running the next tick starts at 2.
        current = i;
        const State result = children[static_cast<size_t>(i)]->Update();
        if (result == State::Running || result == State::Success)
            return result;
    }
    return State::Failure;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
