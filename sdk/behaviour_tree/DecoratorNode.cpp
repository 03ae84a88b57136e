/*
 * Moves a cloned decorator's single link to the cloned child; a null link stays null.
 */
#include "sdk/behaviour_tree/DecoratorNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void DecoratorNode::RelinkChildren(const std::unordered_map<const Node*, Node*>& copies) {
    child = CopyOf(copies, child);
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
