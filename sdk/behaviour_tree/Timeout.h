#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/DecoratorNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Passes its child's results up for duration seconds of game time after it started, then fails
// without ticking the child again. The child is not stopped: when the Timeout runs again the child
// goes on without a new start.
class Timeout : public DecoratorNode {
  public:
    static void Describe(engine::TypeBuilder<Timeout>& t) {
        t.Field("duration", &Timeout::duration);
        t.Field("startTime", &Timeout::startTime);
    }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Timeout>(*this); }

    float duration = 1.0f;
    double startTime = 0.0;

  protected:
    void OnStart() override { startTime = GameTime(); }
    void OnStop() override {}
    State OnUpdate() override { return GameTime() - startTime > duration ? State::Failure : TickChild(); }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
