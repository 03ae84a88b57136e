/*
 * Repoints a copied root's child, which the copy constructor took over from the source, using
 * copies.
 */
#include "sdk/behaviour_tree/RootNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void RootNode::RelinkChildren(const std::unordered_map<const Node*, Node*>& copies) {
    child = CopyOf(copies, child);
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
