/*
 * Fills and queries a per-world table that ties each node kind's name to its C++ type, field
 * description and factory. The constructor enters the toolkit's kinds first, so a kind a game adds
 * later meets them in the duplicate check. Each registration passes through Add, which keeps two
 * maps in step: _kinds answers Find by name, and _names answers NameOf by type.
 */
#include "sdk/behaviour_tree/NodeRegistry.h"

#include "engine/core/Log.h"
#include "sdk/behaviour_tree/Breakpoint.h"
#include "sdk/behaviour_tree/Failure.h"
#include "sdk/behaviour_tree/InterruptSelector.h"
#include "sdk/behaviour_tree/Inverter.h"
#include "sdk/behaviour_tree/Log.h"
#include "sdk/behaviour_tree/MoveToPosition.h"
#include "sdk/behaviour_tree/Parallel.h"
#include "sdk/behaviour_tree/RandomFailure.h"
#include "sdk/behaviour_tree/RandomPosition.h"
#include "sdk/behaviour_tree/RandomSelector.h"
#include "sdk/behaviour_tree/Repeat.h"
#include "sdk/behaviour_tree/RootNode.h"
#include "sdk/behaviour_tree/Selector.h"
#include "sdk/behaviour_tree/Sequencer.h"
#include "sdk/behaviour_tree/Succeed.h"
#include "sdk/behaviour_tree/Timeout.h"
#include "sdk/behaviour_tree/Wait.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

NodeRegistry::NodeRegistry(engine::World& /*world*/) {
    RegisterToolkitKinds();
}

void NodeRegistry::RegisterToolkitKinds() {
    Register<RootNode>("RootNode");
    Register<Selector>("Selector");
    Register<InterruptSelector>("InterruptSelector");
    Register<Sequencer>("Sequencer");
    Register<Parallel>("Parallel");
    Register<RandomSelector>("RandomSelector");
    Register<Failure>("Failure");
    Register<Succeed>("Succeed");
    Register<Inverter>("Inverter");
    Register<Repeat>("Repeat");
    Register<Timeout>("Timeout");
    Register<Log>("Log");
    Register<RandomFailure>("RandomFailure");
    Register<Wait>("Wait");
    Register<Breakpoint>("Breakpoint");
    Register<RandomPosition>("RandomPosition");
    Register<MoveToPosition>("MoveToPosition");
}

bool NodeRegistry::Add(Kind kind) {
    // Both maps are checked before either changes, so a refusal leaves no half entry. Registering
    // Selector again under a new name is refused because its type is already in _names.
    if (_kinds.count(kind.name) || _names.count(kind.type)) {
        engine::Log::Error("Node registry: '" + kind.name +
                           "' or its type is registered already; the second registration is refused");
        return false;
    }
    _names.emplace(kind.type, kind.name);
    // The key needs its own copy, since kind, with its name, is moved into the entry by the same
    // call.
    std::string name = kind.name;
    _kinds.emplace(std::move(name), std::move(kind));
    return true;
}

const NodeRegistry::Kind* NodeRegistry::Find(std::string_view name) const {
    auto found = _kinds.find(name);
    // The pointer stays valid while more kinds are added, because std::map does not move its
    // entries.
    return found == _kinds.end() ? nullptr : &found->second;
}

std::string NodeRegistry::NameOf(const Node& node) const {
    // typeid gives the node's dynamic type and the match is exact: a class derived from a
    // registered kind but not registered itself yields "".
    auto found = _names.find(typeid(node));
    return found == _names.end() ? std::string() : found->second;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
