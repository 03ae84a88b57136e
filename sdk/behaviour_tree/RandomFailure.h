#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/ActionNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Fails when a draw in [0, 1] (from the game's seeded generator) is above chanceOfFailure, else
// succeeds: 1 always succeeds, 0 fails but for a draw of exactly 0.
class RandomFailure : public ActionNode {
  public:
    static void Describe(engine::TypeBuilder<RandomFailure>& t) {
        t.Field("chanceOfFailure", &RandomFailure::chanceOfFailure);
    }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<RandomFailure>(*this); }

    float chanceOfFailure = 0.5f;

  protected:
    void OnStart() override {}
    void OnStop() override {}
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
