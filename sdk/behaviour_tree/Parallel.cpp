/*
 * Tracks one state per child in childrenLeftToExecute, where Running means still to be ticked, and
 * combines the children's results on each update.
 */
#include "sdk/behaviour_tree/Parallel.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void Parallel::OnStart() {
    childrenLeftToExecute.assign(children.size(), State::Running);
}

Node::State Parallel::OnUpdate() {
    bool stillRunning = false;
    for (size_t i = 0; i < childrenLeftToExecute.size() && i < children.size(); ++i) {
        if (childrenLeftToExecute[i] != State::Running)
            continue;
        const State result = children[i]->Update();
        // Later children not yet ticked are marked Running too: if child 0 has succeeded and child
        // 1 of three fails, Abort reaches 1 and 2.
        if (result == State::Failure) {
            AbortRunningChildren();
            return State::Failure;
        }
        if (result == State::Running)
            stillRunning = true;
        childrenLeftToExecute[i] = result;
    }
    return stillRunning ? State::Running : State::Success;
}

void Parallel::AbortRunningChildren() {
    for (size_t i = 0; i < childrenLeftToExecute.size() && i < children.size(); ++i) {
        if (childrenLeftToExecute[i] == State::Running)
            children[i]->Abort();
    }
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
