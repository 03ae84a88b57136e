/*
 * Builds, copies, binds and ticks a tree. The node list owns the nodes, while Update, Traverse and
 * Bind follow child links, so a node that is only in the list is neither ticked nor bound. A tree
 * meant to run is cloned first and bound afterwards, because a copied node still carries the
 * context and blackboard pointers of its original.
 */
#include "sdk/behaviour_tree/BehaviourTree.h"

#include "sdk/behaviour_tree/CompositeNode.h"
#include "sdk/behaviour_tree/Context.h"
#include "sdk/behaviour_tree/DecoratorNode.h"
#include "sdk/behaviour_tree/NodeGraphReader.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// A new tree has a root from the start; code that replaces the list must set rootNode again, as
// Clone does.
BehaviourTree::BehaviourTree() {
    nodes.push_back(std::make_unique<RootNode>());
    rootNode = static_cast<RootNode*>(nodes.front().get());
}

void BehaviourTree::Describe(engine::TypeBuilder<BehaviourTree>& t) {
    t.Field("treeState", &BehaviourTree::treeState);
    t.Field("blackboard", &BehaviourTree::blackboard);
    t.Field("viewPosition", &BehaviourTree::viewPosition);
    t.Field("viewScale", &BehaviourTree::viewScale);
    t.Custom("nodes", &NodeGraphReader::Read).Required();
}

Node::State BehaviourTree::Update() {
    if (rootNode->state == Node::State::Running)
        treeState = rootNode->Update();
    return treeState;
}

std::vector<Node*> BehaviourTree::GetChildren(Node* parent) {
    if (auto* decorator = dynamic_cast<DecoratorNode*>(parent); decorator && decorator->child)
        return {decorator->child};
    if (auto* root = dynamic_cast<RootNode*>(parent); root && root->child)
        return {root->child};
    if (auto* composite = dynamic_cast<CompositeNode*>(parent))
        return composite->children;
    return {};
}

void BehaviourTree::Traverse(Node* node, const std::function<void(Node*)>& visiter) {
    if (!node)
        return;
    visiter(node);
    for (Node* child : GetChildren(node))
        Traverse(child, visiter);
}

std::shared_ptr<BehaviourTree> BehaviourTree::Clone() const {
    auto copy = std::make_shared<BehaviourTree>();
    // Drops the root the constructor made, since the copied list brings its own.
    copy->nodes.clear();
    std::unordered_map<const Node*, Node*> copies;
    // All nodes are copied before any link changes: a parent may stand before its child in the
    // list, and the map must already hold that child's copy.
    for (const std::unique_ptr<Node>& node : nodes) {
        copy->nodes.push_back(node->CloneNode());
        copies.emplace(node.get(), copy->nodes.back().get());
    }
    for (const std::unique_ptr<Node>& node : copy->nodes)
        node->RelinkChildren(copies);
    copy->rootNode = static_cast<RootNode*>(Node::CopyOf(copies, rootNode));
    copy->treeState = treeState;
    copy->blackboard = blackboard;
    copy->viewPosition = viewPosition;
    copy->viewScale = viewScale;
    return copy;
}

void BehaviourTree::Bind(Context& context) {
    Traverse(rootNode, [&](Node* node) {
        node->context = &context;
        node->blackboard = &blackboard;
    });
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
