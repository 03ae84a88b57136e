/*
 * Hands the agent its settings and target once at start and only polls it afterwards. A change of
 * moveToPosition during a run has no effect until the node starts again.
 */
#include "sdk/behaviour_tree/MoveToPosition.h"

#include "engine/navigation/NavMeshAgent.h"
#include "sdk/behaviour_tree/Blackboard.h"
#include "sdk/behaviour_tree/Context.h"

namespace MorvaneSdk::GameTool::BehaviourTree {
namespace {

engine::NavMeshAgent* AgentOf(const Context* context) {
    return context ? context->agent.Get() : nullptr;
}

}  // namespace

void MoveToPosition::OnStart() {
    engine::NavMeshAgent* agent = AgentOf(context);
    if (!agent || !blackboard)
        return;
    agent->SetStoppingDistance(stoppingDistance);
    agent->SetSpeed(speed);
    agent->SetDestination(blackboard->moveToPosition);
    agent->SetUpdateRotation(updateRotation);
    agent->SetAcceleration(acceleration);
}

Node::State MoveToPosition::OnUpdate() {
    engine::NavMeshAgent* agent = AgentOf(context);
    if (!agent)
        return State::Failure;  // nothing to move: the object has no agent
    // While the path is being planned, neither distance nor status is consulted.
    if (agent->PathPending())
        return State::Running;
    // With tolerance 1.0, a remaining 0.8 succeeds and exactly 1.0 does not. The test precedes the
    // status check, so an agent that is close enough succeeds even on an invalid path.
    if (agent->RemainingDistance() < tolerance)
        return State::Success;
    if (agent->PathStatus() == engine::NavMeshPathStatus::Invalid)
        return State::Failure;
    return State::Running;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
