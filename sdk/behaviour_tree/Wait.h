#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/ActionNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Runs until more than duration seconds of game time have passed since it started, then succeeds.
class Wait : public ActionNode {
  public:
    static void Describe(engine::TypeBuilder<Wait>& t) {
        t.Field("duration", &Wait::duration);
        t.Field("startTime", &Wait::startTime);
    }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Wait>(*this); }

    float duration = 1.0f;
    double startTime = 0.0;

  protected:
    void OnStart() override { startTime = GameTime(); }
    void OnStop() override {}
    State OnUpdate() override { return GameTime() - startTime > duration ? State::Success : State::Running; }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
