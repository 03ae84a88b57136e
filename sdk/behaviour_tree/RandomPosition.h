#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "sdk/behaviour_tree/ActionNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Puts a random point of the rectangle [min, max] into the blackboard's moveToPosition as (x, y, 0)
// (draws from the game's seeded generator, x first) and succeeds.
class RandomPosition : public ActionNode {
  public:
    static void Describe(engine::TypeBuilder<RandomPosition>& t) {
        t.Field("min", &RandomPosition::min);
        t.Field("max", &RandomPosition::max);
    }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<RandomPosition>(*this); }

    engine::Vec2 min{-10.0f, -10.0f};
    engine::Vec2 max{10.0f, 10.0f};

  protected:
    void OnStart() override {}
    void OnStop() override {}
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
