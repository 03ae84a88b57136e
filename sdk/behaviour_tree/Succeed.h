/*
 * Hides a child's failure by mapping the result of TickChild: both finished states become Success
 * and Running passes through.
 */
#pragma once

#include "sdk/behaviour_tree/DecoratorNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Succeeds whenever its child finishes; runs while it runs.
class Succeed : public DecoratorNode {
  public:
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Succeed>(*this); }

  protected:
    void OnStart() override {}
    void OnStop() override {}
    State OnUpdate() override {
        switch (TickChild()) {
            case State::Running:
                return State::Running;
            case State::Failure:
                return State::Success;
            case State::Success:
                return State::Success;
        }
        // Reached only if TickChild returns a value outside the three cases; it gives each path a
        // return value.
        return State::Failure;
    }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
