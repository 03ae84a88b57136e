#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/ActionNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Sends the context's navigation agent to the blackboard's moveToPosition. Runs while the path is
// planned and walked; succeeds once the remaining distance is under tolerance (which may be wider
// than the agent's own stopping distance); fails when no path can be had (no agent, no mesh there).
class MoveToPosition : public ActionNode {
  public:
    static void Describe(engine::TypeBuilder<MoveToPosition>& t) {
        t.Field("speed", &MoveToPosition::speed);
        t.Field("stoppingDistance", &MoveToPosition::stoppingDistance);
        t.Field("updateRotation", &MoveToPosition::updateRotation);
        t.Field("acceleration", &MoveToPosition::acceleration);
        t.Field("tolerance", &MoveToPosition::tolerance);
    }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<MoveToPosition>(*this); }

    float speed = 5.0f;
    float stoppingDistance = 0.1f;
    bool updateRotation = true;
    float acceleration = 40.0f;
    float tolerance = 1.0f;

  protected:
    void OnStart() override;
    void OnStop() override {}
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
