/*
 * Supplies the geometry that the navigation mesh is built from: colliders under the surface's
 * object, if wanted, plus the walkable areas listed on it. The surface registers with the
 * NavigationSystem while enabled, and AppendGeometry adds its boxes to whatever the given geometry
 * already holds.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Adds every supported shape as a box, so spheres and capsules count with their corners filled in.
// Other collider types add nothing.
void AppendCollider(const Collider& collider, NavMeshGeometry& geometry) {
    const glm::mat4 toWorld = collider.Owner().GetTransform().LocalToWorld();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        geometry.AddBox(toWorld, box->Center(), box->Size());
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        geometry.AddBox(toWorld, sphere->Center(), Vec3(2.0f * sphere->Radius()));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        Vec3 size(2.0f * capsule->Radius());
        // A capsule is at least as long as its diameter: radius 0.5 and height 0.8 give 1.0. The
        // clamp keeps a bad direction from indexing outside the vector.
        size[std::clamp(capsule->Direction(), 0, 2)] = std::max(capsule->Height(), 2.0f * capsule->Radius());
        geometry.AddBox(toWorld, capsule->Center(), size);
    }
}

}  // namespace

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
    t.Field("useStaticColliders", &NavMeshSurface::useStaticColliders);
    t.Field("walkableAreas", &NavMeshSurface::walkableAreas);
    t.Field("settings", &NavMeshSurface::_settings);
}

void NavMeshSurface::SetSettings(const NavMeshBuildSettings& settings) {
    _settings = settings;
    // A surface that is not live only stores the settings; OnEnable registers it with the system
    // later.
    if (IsLive())
        GetWorld().Service<NavigationSystem>().MarkDirty();
}

void NavMeshSurface::AppendGeometry(NavMeshGeometry& geometry) const {
    if (useStaticColliders) {
        std::vector<Collider*> colliders;
        Owner().GetComponentsInChildren<Collider>(colliders);
        for (const Collider* collider : colliders) {
            // Triggers do not block movement, and colliders attached to a body are left out of the
            // static ground.
            if (collider->IsLive() && !collider->IsTrigger() && !collider->AttachedBody())
                AppendCollider(*collider, geometry);
        }
    }
    // Areas are placed by the surface's own transform, whereas each collider uses that of its
    // owner.
    const glm::mat4 toWorld = Owner().GetTransform().LocalToWorld();
    for (const WalkableArea& area : walkableAreas)
        geometry.AddBox(toWorld, area.center, area.size);
}

void NavMeshSurface::OnEnable() {
    GetWorld().Service<NavigationSystem>().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    GetWorld().Service<NavigationSystem>().RemoveSurface(*this);
}

}  // namespace engine
