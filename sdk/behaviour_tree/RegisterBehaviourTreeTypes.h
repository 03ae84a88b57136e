#pragma once

namespace engine {
class TypeRegistry;
}

namespace MorvaneSdk::GameTool::BehaviourTree {

// Makes tree files (the BehaviourTree data asset, its Blackboard record) and BehaviourTreeRunner
// readable from content. The node kinds a tree file names live in the world's NodeRegistry.
void RegisterBehaviourTreeTypes(engine::TypeRegistry& registry);

}  // namespace MorvaneSdk::GameTool::BehaviourTree
