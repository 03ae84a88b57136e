#pragma once

#include "sdk/behaviour_tree/Selector.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// A Selector that starts from its first child on every tick: a higher-priority child that starts
// running or succeeds aborts the lower-priority child that was running.
class InterruptSelector : public Selector {
  public:
    static void Describe(engine::TypeBuilder<InterruptSelector>& t) { t.Inherit<Selector>(); }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<InterruptSelector>(*this); }

  protected:
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
