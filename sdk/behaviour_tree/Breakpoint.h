#pragma once

#include "sdk/behaviour_tree/ActionNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Marks a point of the tree in the log when it starts ("Trigging Breakpoint"), then succeeds. The
// game has no editor to pause, so that is all it does here.
class Breakpoint : public ActionNode {
  public:
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Breakpoint>(*this); }

  protected:
    void OnStart() override;
    void OnStop() override {}
    State OnUpdate() override { return State::Success; }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
