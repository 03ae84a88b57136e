#pragma once

#include <cstdint>

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/CompositeNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Picks one child at random when it starts (from the game's seeded generator) and passes that
// child's results up until it finishes.
class RandomSelector : public CompositeNode {
  public:
    static void Describe(engine::TypeBuilder<RandomSelector>& t) { t.Field("current", &RandomSelector::current); }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<RandomSelector>(*this); }
    std::string AuthoringProblem() const override {
        return children.empty() ? "it needs at least one child" : std::string();
    }

    int32_t current = 0;

  protected:
    void OnStart() override;
    void OnStop() override {}
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
