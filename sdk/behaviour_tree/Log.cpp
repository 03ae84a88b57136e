/*
 * Writes the message on every tick, since the node finishes each time.
 */
#include "sdk/behaviour_tree/Log.h"

#include "engine/core/Log.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Node::State Log::OnUpdate() {
    engine::Log::Info(message);
    return State::Success;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
