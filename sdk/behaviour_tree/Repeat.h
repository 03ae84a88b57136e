#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/DecoratorNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Runs its child again after it finishes, as the two flags say: by default for as long as it succeeds,
// passing the first failure up. The child restarts on the tick after it finished.
class Repeat : public DecoratorNode {
  public:
    static void Describe(engine::TypeBuilder<Repeat>& t) {
        t.Field("restartOnSuccess", &Repeat::restartOnSuccess);
        t.Field("restartOnFailure", &Repeat::restartOnFailure);
    }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Repeat>(*this); }

    bool restartOnSuccess = true;
    bool restartOnFailure = false;

  protected:
    void OnStart() override {}
    void OnStop() override {}
    State OnUpdate() override {
        switch (TickChild()) {
            case State::Running:
                return State::Running;
            case State::Failure:
                return restartOnFailure ? State::Running : State::Failure;
            case State::Success:
                return restartOnSuccess ? State::Running : State::Success;
        }
        return State::Failure;
    }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
