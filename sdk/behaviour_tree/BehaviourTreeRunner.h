#pragma once

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/Context.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Runs a behaviour tree on its scene object: at start it replaces `tree` by a copy of its own, bound
// to a context of this object, and then ticks that copy once per frame until its root finishes. A
// runner without a tree does nothing.
class BehaviourTreeRunner : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<BehaviourTreeRunner>& t);

    Context CreateBehaviourTreeContext();
    // Calls OnDrawGizmos on every node of the running tree that asks for its debug shapes; a debug
    // view calls it while the runner is selected.
    void DrawGizmos();

    std::shared_ptr<BehaviourTree> tree;
    Context context;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
