#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/CompositeNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Ticks every child that has not finished, each tick. The first failure aborts the children still
// running (the failed one too: its failure is not recorded) and fails; when none is left running it
// succeeds. Children that succeeded are not ticked again until the node restarts.
class Parallel : public CompositeNode {
  public:
    static void Describe(engine::TypeBuilder<Parallel>& t) {
        t.Field("childrenLeftToExecute", &Parallel::childrenLeftToExecute);
    }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Parallel>(*this); }

    std::vector<State> childrenLeftToExecute;

  protected:
    void OnStart() override;
    void OnStop() override {}
    State OnUpdate() override;

  private:
    void AbortRunningChildren();
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
