/*
 * Keeps a Detour crowd in step with the scene: surfaces supply the walkable geometry, agents hold
 * per-object path state, and the after-update hook advances them. Surface changes only set _dirty;
 * Mesh() rebuilds when next asked, dropping the crowd and then putting agents and their
 * destinations back. Within a step, objects moved by code are warped first, then the crowd runs,
 * then objects take its results. An agent whose _crowdIndex is -1 is registered but not steered,
 * and _crowd exists only while _mesh does.
 */
#include "engine/navigation/NavigationSystem.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxPathCorners = 64;
// The end of a path closer to the destination than this (across the ground) reaches it.
constexpr float kReachedTolerance = 0.05f;
// An agent moved by code further than this from where the crowd put it is warped there.
constexpr float kMovedTolerance = 1e-4f;

float Horizontal(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// True while the crowd holds a target but has not yet found the path to it, so the distance to
// that target cannot be measured.
bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Both ranges scale with the clamped radius: 0.5 gives 6 for collisions and 15 for path
// optimisation, while a radius of 3 is treated as 2, the largest the crowd is initialised for. The
// height is kept above 0, as Detour requires.
dtCrowdAgentParams ParametersOf(NavMeshAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = std::min(agent.Radius(), kMaxAgentRadius);
    params.height = std::max(agent.Height(), 0.01f);
    params.maxAcceleration = agent.Acceleration();
    params.maxSpeed = agent.Speed();
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = &agent;
    return params;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : _world(world) {
    _hook = world.AddHook(FrameStage::AfterUpdate,
                          [this] { Step(static_cast<float>(_world.GetTime().DeltaTime())); });
}

NavigationSystem::~NavigationSystem() {
    // The hook captures this, so it goes first; the crowd is freed here, before the mesh it refers
    // to is released with the members.
    _world.RemoveHook(_hook);
    dtFreeCrowd(_crowd);
}

void NavigationSystem::AddSurface(NavMeshSurface& surface) {
    _surfaces.push_back(&surface);
    _dirty = true;
}

void NavigationSystem::RemoveSurface(NavMeshSurface& surface) {
    _surfaces.erase(std::remove(_surfaces.begin(), _surfaces.end(), &surface), _surfaces.end());
    _dirty = true;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    _agents.push_back(&agent);
    // Mesh() may rebuild and already place the new agent, which is in _agents by now; Place takes
    // it out before adding it again, so it ends with one crowd slot.
    if (Mesh())
        Place(agent, agent.GetTransform().Position());
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    Unplace(agent);
    agent._hasPath = false;
    agent._status = NavMeshPathStatus::Invalid;
    _agents.erase(std::remove(_agents.begin(), _agents.end(), &agent), _agents.end());
}

const NavMesh* NavigationSystem::Mesh() {
    if (_dirty)
        Rebuild();
    return _mesh.get();
}

void NavigationSystem::Rebuild() {
    // Cleared first because RequestDestination below calls Mesh() again, which would otherwise
    // recurse into Rebuild. A failed build is therefore not retried until something marks the mesh
    // dirty again.
    _dirty = false;
    // Indices belong to the old crowd and are reset before it is freed; a stale one could later
    // remove another agent from the new crowd.
    for (NavMeshAgent* agent : _agents)
        Unplace(*agent);
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _mesh.reset();
    if (_surfaces.empty())
        return;
    NavMeshGeometry geometry;
    for (const NavMeshSurface* surface : _surfaces)
        surface->AppendGeometry(geometry);
    std::string error;
    _mesh = NavMesh::Build(geometry, _surfaces.front()->Settings(), error);
    if (!_mesh) {
        Log::Warning("Navigation: no mesh from the surface on '" + _surfaces.front()->Owner().Name() +
                     "': " + error);
        return;
    }
    _crowd = dtAllocCrowd();
    if (!_crowd || !_crowd->init(kMaxAgents, kMaxAgentRadius, _mesh->Detour())) {
        Log::Error("Navigation: the crowd could not be made");
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        return;
    }
    for (NavMeshAgent* agent : _agents) {
        Place(*agent, agent->GetTransform().Position());
        if (agent->_hasPath)
            RequestDestination(*agent, agent->_destination);
    }
}

// Adds the agent at the nearest mesh point within its search extents and snaps its object there.
// If no point is found or the crowd is full, the index stays -1 and Step passes over the agent
// until a warp or rebuild tries again.
void NavigationSystem::Place(NavMeshAgent& agent, const Vec3& position) {
    Unplace(agent);
    Vec3 onMesh;
    if (!_crowd || !_mesh->FindNearest(position, agent.SearchExtents(), onMesh))
        return;
    dtCrowdAgentParams params = ParametersOf(agent);
    agent._crowdIndex = _crowd->addAgent(&onMesh.x, &params);
    if (agent._crowdIndex < 0) {
        Log::Warning("Navigation: the crowd is full (" + std::to_string(kMaxAgents) + " agents); '" +
                     agent.Owner().Name() + "' stays where it is");
        return;
    }
    // Recorded so that Step does not take this snap for a move made by code.
    agent._placed = onMesh;
    agent.GetTransform().SetPosition(onMesh);
}

void NavigationSystem::Unplace(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0)
        _crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
}

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const Vec3& destination) {
    // Stored before any check, so a request made without a mesh or a crowd slot returns false but
    // is issued again by the next rebuild or warp.
    agent._destination = destination;
    agent._hasPath = true;
    agent._arrived = false;
    agent._status = NavMeshPathStatus::Invalid;
    if (!Mesh() || agent._crowdIndex < 0)
        return false;
    dtQueryFilter filter;
    dtPolyRef polygon = 0;
    float target[3];
    // Detour reports success with a zero polygon when nothing lies within the search extents,
    // hence both tests.
    if (dtStatusFailed(_mesh->Query()->findNearestPoly(&destination.x, &agent.SearchExtents().x, &filter,
                                                       &polygon, target)) ||
        !polygon)
        return false;
    if (!_crowd->requestMoveTarget(agent._crowdIndex, polygon, target))
        return false;
    agent._target = Vec3(target[0], target[1], target[2]);
    // Height is ignored here. With a cell size of 0.3, a destination 1 unit from its mesh point
    // gives 1 > 0.3 and so Partial; one 0.2 away counts as reached.
    agent._offMesh =
        Horizontal(agent._target, destination) > std::max(kReachedTolerance, _mesh->Settings().cellSize);
    agent._status = agent._offMesh ? NavMeshPathStatus::Partial : NavMeshPathStatus::Valid;
    return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0)
        _crowd->resetMoveTarget(agent._crowdIndex);
    agent._hasPath = false;
    agent._arrived = false;
    agent._status = NavMeshPathStatus::Invalid;
}

void NavigationSystem::Warp(NavMeshAgent& agent, const Vec3& position) {
    agent.GetTransform().SetPosition(position);
    if (!Mesh())
        return;
    // Re-adding the agent drops its crowd target, so an unfinished path is requested again; one
    // that has arrived stays ended.
    Place(agent, position);
    if (agent._hasPath && !agent._arrived)
        RequestDestination(agent, agent._destination);
}

void NavigationSystem::UpdateParameters(NavMeshAgent& agent) {
    if (!_crowd || agent._crowdIndex < 0)
        return;
    dtCrowdAgentParams params = ParametersOf(agent);
    _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
    if (!_crowd || agent._crowdIndex < 0 || !agent._hasPath || agent._arrived)
        return false;
    return Pending(_crowd->getAgent(agent._crowdIndex)->targetState);
}

NavMeshPathStatus NavigationSystem::PathStatus(const NavMeshAgent& agent) const {
    if (!_crowd || agent._crowdIndex < 0 || !agent._hasPath || agent._arrived)
        return agent._hasPath ? agent._status : NavMeshPathStatus::Invalid;
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED ||
        crowdAgent->targetState == DT_CROWDAGENT_TARGET_NONE)
        return NavMeshPathStatus::Invalid;
    if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID && crowdAgent->partial)
        return NavMeshPathStatus::Partial;
    return agent._status;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent._hasPath || agent._crowdIndex < 0 || !_crowd)
        return NavMeshAgent::kUnknownDistance;
    // Arrival reset the crowd's target, so the corridor can no longer be measured; the straight
    // distance to the stored _target is used.
    if (agent._arrived)
        return glm::distance(agent.GetTransform().Position(), agent._target);
    if (PathPending(agent) || PathStatus(agent) == NavMeshPathStatus::Invalid)
        return NavMeshAgent::kUnknownDistance;
    return PathLength(agent);
}

// Along the corners of the agent's corridor, from where it stands to the end of its path.
float NavigationSystem::PathLength(const NavMeshAgent& agent) const {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    const dtPathCorridor& corridor = crowdAgent->corridor;
    float corners[kMaxPathCorners * 3];
    int count = 0;
    if (dtStatusFailed(_mesh->Query()->findStraightPath(crowdAgent->npos, corridor.getTarget(),
                                                        corridor.getPath(), corridor.getPathCount(), corners,
                                                        nullptr, nullptr, &count, kMaxPathCorners)) ||
        count == 0)
        return dtVdist(crowdAgent->npos, corridor.getTarget());
    float length = 0.0f;
    const float* from = crowdAgent->npos;
    for (int i = 0; i < count; ++i) {
        // The first corner is the start itself and adds 0: from (0,0,0) over corners (0,0,0),
        // (3,0,0) and (3,0,4) the sum is 0 + 3 + 4 = 7.
        length += dtVdist(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    return length;
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
    if (!_crowd || agent._crowdIndex < 0)
        return Vec3(0.0f);
    const float* velocity = _crowd->getAgent(agent._crowdIndex)->vel;
    return Vec3(velocity[0], velocity[1], velocity[2]);
}

void NavigationSystem::Step(float seconds) {
    // Mesh() comes first so that a due rebuild happens even when no time passes; the negated
    // comparison also stops on NaN.
    if (!Mesh() || !_crowd || !(seconds > 0.0f))
        return;
    for (NavMeshAgent* agent : _agents) {
        // Without this warp, Follow would pull an object moved by code back to the crowd's own
        // position.
        if (agent->_crowdIndex >= 0 &&
            glm::distance(agent->GetTransform().Position(), agent->_placed) > kMovedTolerance)
            Warp(*agent, agent->GetTransform().Position());
    }
    _crowd->update(seconds, nullptr);
    for (NavMeshAgent* agent : _agents) {
        if (agent->_crowdIndex >= 0)
            Follow(*agent, seconds);
    }
}

// Moves the agent's object to where the crowd put it, turns it, and ends its path on arrival.
void NavigationSystem::Follow(NavMeshAgent& agent, float seconds) {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    const Vec3 position(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
    Transform& transform = agent.GetTransform();
    if (position != agent._placed) {
        transform.SetPosition(position);
        agent._placed = position;
    }
    const Vec3 velocity(crowdAgent->vel[0], 0.0f, crowdAgent->vel[2]);
    if (agent.UpdateRotation() && glm::length(velocity) > 0.01f) {
        const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
        const float current = transform.EulerAngles().y;
        float turn = WrapDegrees(wanted - current + 180.0f) - 180.0f;
        // At 120 degrees per second a step of 0.02 seconds turns by at most 2.4 degrees. Pitch and
        // roll are set to 0 below.
        const float most = agent.AngularSpeed() * seconds;
        turn = std::clamp(turn, -most, most);
        transform.SetRotation(EulerToQuat(Vec3(0.0f, current + turn, 0.0f)));
    }
    // Only a valid target has a corridor that leads to it, so pending paths cannot arrive. The
    // tolerance lets an agent with a stopping distance of 0 finish.
    if (agent._hasPath && !agent._arrived && crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID &&
        PathLength(agent) <= std::max(agent.StoppingDistance(), kReachedTolerance))
        Arrive(agent);
}

void NavigationSystem::Arrive(NavMeshAgent& agent) {
    // The status must be taken first: PathStatus returns the stored value once _arrived is set,
    // and the crowd's target state is lost once the target is reset.
    agent._status = PathStatus(agent);
    agent._arrived = true;
    _crowd->resetMoveTarget(agent._crowdIndex);
}

}  // namespace engine
