/*
 * Swaps Success and Failure of the child's tick and passes Running through, so the inverter stays
 * started as long as its child runs.
 */
#pragma once

#include "sdk/behaviour_tree/DecoratorNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Turns its child's success into failure and the other way round.
class Inverter : public DecoratorNode {
  public:
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Inverter>(*this); }

  protected:
    void OnStart() override {}
    void OnStop() override {}
    State OnUpdate() override {
        // Without a child TickChild gives Failure, so the inverter succeeds.
        switch (TickChild()) {
            case State::Running:
                return State::Running;
            case State::Failure:
                return State::Success;
            case State::Success:
                return State::Failure;
        }
        return State::Failure;
    }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
