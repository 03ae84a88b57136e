/*
 * Enters the behaviour tree's types into the type registry, each under the name given here.
 */
#include "sdk/behaviour_tree/RegisterBehaviourTreeTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/BehaviourTreeRunner.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

void RegisterBehaviourTreeTypes(engine::TypeRegistry& registry) {
    // This enum is the type of the state field NodeRegistry describes for each kind, and of the
    // entries in Parallel's childrenLeftToExecute.
    registry.RegisterEnum<Node::State>(
        "Node.State", {{"Running", Node::State::Running}, {"Failure", Node::State::Failure}, {"Success", Node::State::Success}});
    registry.RegisterRecord<Blackboard>("Blackboard");
    registry.RegisterDataAsset<BehaviourTree>("BehaviourTree");
    registry.RegisterComponent<BehaviourTreeRunner>("BehaviourTreeRunner");
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
