/*
 * Redirects the child links of a cloned composite in place, keeping their order and count.
 */
#include "sdk/behaviour_tree/CompositeNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void CompositeNode::RelinkChildren(const std::unordered_map<const Node*, Node*>& copies) {
    for (Node*& each : children)
        each = CopyOf(copies, each);
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
