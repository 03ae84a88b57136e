/*
 * Logs a fixed line on each start; the node succeeds at once, so every tick is a new start.
 */
#include "sdk/behaviour_tree/Breakpoint.h"

#include "engine/core/Log.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void Breakpoint::OnStart() {
    engine::Log::Info("Trigging Breakpoint");
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
