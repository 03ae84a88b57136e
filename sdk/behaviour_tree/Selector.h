#pragma once

#include <cstdint>

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/CompositeNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Ticks its children in order until one runs or succeeds, and returns that; fails when all fail. A
// running child is resumed on the next tick without ticking the ones before it again.
class Selector : public CompositeNode {
  public:
    static void Describe(engine::TypeBuilder<Selector>& t) { t.Field("current", &Selector::current); }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Selector>(*this); }

    int32_t current = 0;

  protected:
    void OnStart() override { current = 0; }
    void OnStop() override {}
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
