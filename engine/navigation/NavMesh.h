#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshGeometry;

// A navigation mesh: the walkable surface of some geometry as polygons that agents plan paths over,
// with the query object that searches it.
class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Samples the geometry on a voxel grid and keeps the ground an agent of the settings' size can walk.
    // None, with the reason in error, when nothing of it is walkable.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshBuildSettings& settings, std::string& error);

    // The point of the mesh nearest to point within halfExtents of it (a box), if there is one.
    bool FindNearest(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const;
    int PolygonCount() const { return _polygonCount; }
    const NavMeshBuildSettings& Settings() const { return _settings; }

    dtNavMesh* Detour() const { return _mesh; }
    dtNavMeshQuery* Query() const { return _query; }

  private:
    NavMesh() = default;

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    int _polygonCount = 0;
    NavMeshBuildSettings _settings;
};

}  // namespace engine
