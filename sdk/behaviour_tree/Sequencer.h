#pragma once

#include <cstdint>

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/CompositeNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Ticks its children in order until one runs or fails, and returns that; succeeds when all succeed.
// A running child is resumed on the next tick; the ones that succeeded before it are not ticked
// again until the sequencer restarts.
class Sequencer : public CompositeNode {
  public:
    static void Describe(engine::TypeBuilder<Sequencer>& t) { t.Field("current", &Sequencer::current); }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Sequencer>(*this); }

    int32_t current = 0;

  protected:
    void OnStart() override { current = 0; }
    void OnStop() override {}
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
