#pragma once

#include "sdk/behaviour_tree/Node.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// A leaf: does the work itself.
class ActionNode : public Node {
  protected:
    ActionNode() = default;
    ActionNode(const ActionNode&) = default;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
