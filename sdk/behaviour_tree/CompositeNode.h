#pragma once

#include <vector>

#include "sdk/behaviour_tree/Node.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// A node with an ordered list of children; the kind decides which of them it ticks.
class CompositeNode : public Node {
  public:
    void RelinkChildren(const std::unordered_map<const Node*, Node*>& copies) override;

    std::vector<Node*> children;

  protected:
    CompositeNode() = default;
    CompositeNode(const CompositeNode&) = default;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
