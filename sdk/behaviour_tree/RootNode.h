#pragma once

#include "sdk/behaviour_tree/Node.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// The entry of a tree: passes its child's result up.
class RootNode : public Node {
  public:
    RootNode() = default;
    RootNode(const RootNode&) = default;

    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<RootNode>(*this); }
    void RelinkChildren(const std::unordered_map<const Node*, Node*>& copies) override;
    std::string AuthoringProblem() const override { return child ? std::string() : "it has no child"; }

    Node* child = nullptr;

  protected:
    void OnStart() override {}
    void OnStop() override {}
    // A root made in code without a child fails rather than ticking nothing.
    State OnUpdate() override { return child ? child->Update() : State::Failure; }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
