#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "sdk/behaviour_tree/Blackboard.h"
#include "sdk/behaviour_tree/Node.h"
#include "sdk/behaviour_tree/RootNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

struct Context;

// A graph of nodes under one root, as a content file authors it. `nodes` owns every node of the graph
// (the editor's list, the root first); execution follows only the child links from rootNode. A
// runner ticks its own Clone of the tree, so the asset itself never runs.
class BehaviourTree : public engine::DataAsset {
  public:
    BehaviourTree();

    static void Describe(engine::TypeBuilder<BehaviourTree>& t);

    // Ticks the root while it runs; once it has finished, its result without ticking anything.
    Node::State Update();
    // A decorator's or the root's child, a composite's children, else nothing.
    static std::vector<Node*> GetChildren(Node* parent);
    // Depth first, each node before its children, children in order.
    static void Traverse(Node* node, const std::function<void(Node*)>& visiter);
    // A deep copy: new nodes with the same fields and links between the copies, a copied blackboard.
    std::shared_ptr<BehaviourTree> Clone() const;
    // Gives every node reachable from the root this context and the tree's blackboard.
    void Bind(Context& context);

    // A new node of kind T owned by the tree (not yet linked to any parent).
    template <class T>
    T& CreateNode() {
        auto node = std::make_unique<T>();
        T& created = *node;
        nodes.push_back(std::move(node));
        return created;
    }

    RootNode* rootNode = nullptr;
    std::vector<std::unique_ptr<Node>> nodes;
    Node::State treeState = Node::State::Running;
    Blackboard blackboard;
    engine::Vec3 viewPosition{600.0f, 300.0f, 0.0f};
    engine::Vec3 viewScale{1.0f, 1.0f, 1.0f};
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
