/*
 * Ties a tree to the component's start, update and debug drawing. Until OnStart swaps in the
 * clone, `tree` is still the assigned asset, and DrawGizmos walks that one.
 */
#include "sdk/behaviour_tree/BehaviourTreeRunner.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void BehaviourTreeRunner::Describe(engine::TypeBuilder<BehaviourTreeRunner>& t) {
    t.Field("tree", &BehaviourTreeRunner::tree);
}

Context BehaviourTreeRunner::CreateBehaviourTreeContext() {
    return Context::CreateFromGameObject(Owner());
}

void BehaviourTreeRunner::OnStart() {
    // Bind stores the address of this member in the nodes, so the clone's nodes must not be ticked
    // after the runner is gone.
    context = CreateBehaviourTreeContext();
    if (!tree)
        return;
    tree = tree->Clone();
    tree->Bind(context);
}

void BehaviourTreeRunner::OnUpdate() {
    if (tree)
        tree->Update();
}

void BehaviourTreeRunner::DrawGizmos() {
    if (!tree)
        return;
    BehaviourTree::Traverse(tree->rootNode, [](Node* node) {
        if (node->drawGizmos)
            node->OnDrawGizmos();
    });
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
