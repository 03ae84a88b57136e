#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPathStatus.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

// The world's navigation: one mesh built from every live NavMeshSurface, and a crowd that steers every
// live NavMeshAgent over it. The crowd advances after every OnUpdate by the frame's game time (so it
// stands still while the time scale is 0, and a fixed clock replays it exactly); a surface that goes
// live or leaves has the mesh rebuilt before the next step or query, and agents are put back on it.
class NavigationSystem : public WorldService {
  public:
    static constexpr int kMaxAgents = 128;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // The current mesh (built now if a surface changed), or none when there is nothing to walk on.
    const NavMesh* Mesh();
    void MarkDirty() { _dirty = true; }
    // Advances every agent by seconds of game time.
    void Step(float seconds);

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    bool RequestDestination(NavMeshAgent& agent, const Vec3& destination);
    void ResetPath(NavMeshAgent& agent);
    void Warp(NavMeshAgent& agent, const Vec3& position);
    void UpdateParameters(NavMeshAgent& agent);
    bool PathPending(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    NavMeshPathStatus PathStatus(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;

  private:
    void Rebuild();
    void Place(NavMeshAgent& agent, const Vec3& position);
    void Unplace(NavMeshAgent& agent);
    float PathLength(const NavMeshAgent& agent) const;
    void Arrive(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float seconds);

    World& _world;
    World::HookId _hook;
    std::vector<NavMeshSurface*> _surfaces;
    std::vector<NavMeshAgent*> _agents;
    std::unique_ptr<NavMesh> _mesh;
    dtCrowd* _crowd = nullptr;
    bool _dirty = false;
};

}  // namespace engine
