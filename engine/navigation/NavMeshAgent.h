#pragma once

#include <limits>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshPathStatus.h"

namespace engine {

class NavigationSystem;

// Moves its object over the world's navigation mesh towards a destination, steered by the crowd of
// the NavigationSystem on the game clock (after every OnUpdate): it speeds up by its acceleration to
// its speed, goes round corners, keeps clear of other agents and stops within its stopping distance
// of the end of its path. Its object's position is the agent's feet on the mesh; code that moves the
// object moves the agent there. A path is planned on a later step: until then PathPending() is true.
class NavMeshAgent : public Component {
  public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    // Content fields: speed, acceleration, stoppingDistance, updateRotation, angularSpeed, radius,
    // height, searchExtents.
    static void Describe(TypeBuilder<NavMeshAgent>& t);

    // Asks for a path to the point of the mesh nearest to destination within the search extents.
    // False, and an invalid path, when there is no mesh, the agent is not on it, or no mesh is near.
    bool SetDestination(const Vec3& destination);
    const Vec3& Destination() const { return _destination; }
    // Forgets the path; the agent slows to a stop.
    void ResetPath();
    // Puts the agent at the point of the mesh nearest to position, keeping its destination.
    void Warp(const Vec3& position);

    bool PathPending() const;
    // Along the path from the agent to its end; kUnknownDistance while pending or without a path.
    float RemainingDistance() const;
    NavMeshPathStatus PathStatus() const;
    Vec3 Velocity() const;
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);
    // Whether the agent turns its object to face the way it moves (about y, at angularSpeed).
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }
    float AngularSpeed() const { return _angularSpeed; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    // Half the size of the box searched around a destination (or a warp) for the nearest mesh.
    const Vec3& SearchExtents() const { return _searchExtents; }
    void SetSearchExtents(const Vec3& extents) { _searchExtents = extents; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationSystem;

    NavigationSystem& System() const;
    // Values from content are checked when the agent goes live; bad ones fall back to the default.
    void RepairFields();

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    bool _updateRotation = true;
    float _angularSpeed = 360.0f;
    float _radius = 0.25f;
    float _height = 0.5f;
    Vec3 _searchExtents{2.0f, 4.0f, 2.0f};

    // Kept by the NavigationSystem.
    int _crowdIndex = -1;
    bool _hasPath = false;
    bool _arrived = false;
    bool _offMesh = false;  // the destination is not on the mesh: the path ends short of it
    NavMeshPathStatus _status = NavMeshPathStatus::Invalid;
    Vec3 _destination{0.0f};
    Vec3 _target{0.0f};  // the end of the path on the mesh
    Vec3 _placed{0.0f};  // where the system last put the object
};

}  // namespace engine
