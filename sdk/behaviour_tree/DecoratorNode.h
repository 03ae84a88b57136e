#pragma once

#include "sdk/behaviour_tree/Node.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// A node with one child whose result it changes. A tree is authored with the child set.
class DecoratorNode : public Node {
  public:
    void RelinkChildren(const std::unordered_map<const Node*, Node*>& copies) override;
    std::string AuthoringProblem() const override { return child ? std::string() : "it has no child"; }

    Node* child = nullptr;

  protected:
    DecoratorNode() = default;
    DecoratorNode(const DecoratorNode&) = default;

    // The child's result; Failure for a decorator made in code without one.
    State TickChild() { return child ? child->Update() : State::Failure; }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
