/*
 * Holds an agent's tuning values and passes its movement on to the world's NavigationSystem, which
 * does the planning and steering. Enabling the component repairs its fields and then registers it;
 * disabling takes it out again. Path requests and queries go straight to the system with the agent
 * itself as the argument, so no path is computed here.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

// Returns true for a bad value, after logging it with the object's name and the field. Zero is
// accepted; -1, NaN and infinity are refused.
bool Refused(const NavMeshAgent& agent, const char* field, float value) {
    if (std::isfinite(value) && value >= 0.0f)
        return false;
    Log::Warning("NavMeshAgent on '" + agent.Owner().Name() + "': " + field + " " + std::to_string(value) +
                 " refused (it must be a finite number, not negative)");
    return true;
}

}  // namespace

// The strings are the names content uses, so renaming a member need not change them. The state
// kept by the NavigationSystem is left out.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::_speed);
    t.Field("acceleration", &NavMeshAgent::_acceleration);
    t.Field("stoppingDistance", &NavMeshAgent::_stoppingDistance);
    t.Field("updateRotation", &NavMeshAgent::_updateRotation);
    t.Field("angularSpeed", &NavMeshAgent::_angularSpeed);
    t.Field("radius", &NavMeshAgent::_radius);
    t.Field("height", &NavMeshAgent::_height);
    t.Field("searchExtents", &NavMeshAgent::_searchExtents);
}

NavigationSystem& NavMeshAgent::System() const {
    return GetWorld().Service<NavigationSystem>();
}

void NavMeshAgent::RepairFields() {
    // A fresh agent supplies the defaults from the member initializers, so they are written down
    // only once.
    const NavMeshAgent defaults;
    auto repair = [&](const char* field, float& value, float fallback) {
        if (Refused(*this, field, value))
            value = fallback;
    };
    repair("speed", _speed, defaults._speed);
    repair("acceleration", _acceleration, defaults._acceleration);
    repair("stoppingDistance", _stoppingDistance, defaults._stoppingDistance);
    repair("angularSpeed", _angularSpeed, defaults._angularSpeed);
    repair("radius", _radius, defaults._radius);
    repair("height", _height, defaults._height);
    // Each axis is repaired by itself: (3, -1, 3) becomes (3, 4, 3).
    for (int axis = 0; axis < 3; ++axis)
        repair("searchExtents", _searchExtents[axis], defaults._searchExtents[axis]);
}

void NavMeshAgent::OnEnable() {
    // Must come before AddAgent, so that the system receives an agent whose values are already
    // checked.
    RepairFields();
    System().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    System().RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& destination) {
    return System().RequestDestination(*this, destination);
}

void NavMeshAgent::ResetPath() {
    System().ResetPath(*this);
}

void NavMeshAgent::Warp(const Vec3& position) {
    System().Warp(*this, position);
}

bool NavMeshAgent::PathPending() const {
    return System().PathPending(*this);
}

float NavMeshAgent::RemainingDistance() const {
    return System().RemainingDistance(*this);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    return System().PathStatus(*this);
}

Vec3 NavMeshAgent::Velocity() const {
    return System().Velocity(*this);
}

void NavMeshAgent::SetSpeed(float speed) {
    if (Refused(*this, "speed", speed))
        return;
    // Stored before the call, because UpdateParameters is given the agent and not the new value. A
    // refused speed leaves the old one in force.
    _speed = speed;
    System().UpdateParameters(*this);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    if (Refused(*this, "acceleration", acceleration))
        return;
    _acceleration = acceleration;
    System().UpdateParameters(*this);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    if (!Refused(*this, "stoppingDistance", distance))
        _stoppingDistance = distance;
}

}  // namespace engine
