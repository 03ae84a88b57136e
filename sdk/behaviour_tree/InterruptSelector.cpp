/*
 * Repeats the selection from the first child and then aborts the child it displaced.
 */
#include "sdk/behaviour_tree/InterruptSelector.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Node::State InterruptSelector::OnUpdate() {
    const int32_t previous = current;
    current = 0;
    const State result = Selector::OnUpdate();
    // If previous was 2 and current ends at 0, child 2 is aborted if it still reads Running; a
    // previous child that finished in this tick is left alone.
    if (current != previous && previous >= 0 && previous < static_cast<int32_t>(children.size())) {
        Node* interrupted = children[static_cast<size_t>(previous)];
        if (interrupted->state == State::Running)
            interrupted->Abort();
    }
    return result;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
