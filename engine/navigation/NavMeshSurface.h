#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/WalkableArea.h"

namespace engine {

class NavMeshGeometry;

// Says what the world's navigation mesh is built from: the static colliders on this object and below
// it (solid colliders with no rigid body; spheres and capsules count as their bounding boxes) and the
// designer's walkable areas. The mesh is built on the first frame after a surface goes live or
// leaves, from every live surface with the settings of the first; moving geometry later does not
// change it.
class NavMeshSurface : public Component {
  public:
    // Content fields: useStaticColliders, walkableAreas, settings (a NavMeshBuildSettings record).
    static void Describe(TypeBuilder<NavMeshSurface>& t);

    void AppendGeometry(NavMeshGeometry& geometry) const;
    const NavMeshBuildSettings& Settings() const { return _settings; }
    void SetSettings(const NavMeshBuildSettings& settings);

    bool useStaticColliders = true;
    std::vector<WalkableArea> walkableAreas;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    NavMeshBuildSettings _settings;
};

}  // namespace engine
