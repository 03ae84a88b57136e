/*
 * Builds a navigation mesh from triangles with Recast and searches it with Detour. Build checks
 * the settings, MakeConfig turns metres into voxel counts, Rasterize fills a heightfield and
 * BuildPolygons reduces it to polygons, with the results of both held in one RecastStage. The
 * polygons are then packed into a single Detour tile, which the NavMesh owns along with its query.
 */
#include "engine/navigation/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <vector>

#include "engine/navigation/NavMeshGeometry.h"

namespace engine {
namespace {

// Detour's own limit for a polygon; with more, making the tile would fail.
constexpr int kMaxVerticesPerPolygon = 6;
constexpr unsigned short kWalkableFlag = 1;

// Frees Recast's intermediate results however the build ends.
struct RecastStage {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastStage() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

bool Rasterize(rcContext& context, const NavMeshGeometry& geometry, const rcConfig& config,
               RecastStage& stage) {
    if (!rcCreateHeightfield(&context, *stage.solid, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch))
        return false;
    // Zero is Recast's unwalkable area. Triangles too steep for the agent keep it but are still
    // rasterized, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.TriangleCount()), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.Vertices().data(),
                            geometry.VertexCount(), geometry.Triangles().data(), geometry.TriangleCount(),
                            areas.data());
    if (!rcRasterizeTriangles(&context, geometry.Vertices().data(), geometry.VertexCount(),
                              geometry.Triangles().data(), areas.data(), geometry.TriangleCount(),
                              *stage.solid, config.walkableClimb))
        return false;
    // The order counts: the first filter makes low obstacles within the climb walkable, and the
    // ledge filter must come later so that it can still rule out spans beside a drop.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *stage.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *stage.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *stage.solid);
    return true;
}

bool BuildPolygons(rcContext& context, const rcConfig& config, RecastStage& stage) {
    // Stops at the first stage that fails, as each needs the results before it. Eroding comes
    // ahead of the regions so that the polygons already keep the agent's radius from walls, and
    // paths can treat the agent as a point.
    return rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *stage.solid,
                                     *stage.compact) &&
           rcErodeWalkableArea(&context, config.walkableRadius, *stage.compact) &&
           rcBuildDistanceField(&context, *stage.compact) &&
           rcBuildRegions(&context, *stage.compact, 0, config.minRegionArea, config.mergeRegionArea) &&
           rcBuildContours(&context, *stage.compact, config.maxSimplificationError, config.maxEdgeLen,
                           *stage.contours) &&
           rcBuildPolyMesh(&context, *stage.contours, config.maxVertsPerPoly, *stage.polygons) &&
           rcBuildPolyMeshDetail(&context, *stage.polygons, *stage.compact, config.detailSampleDist,
                                 config.detailSampleMaxError, *stage.detail);
}

rcConfig MakeConfig(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs towards less walkable
    // ground. A radius of 0.25 with cells of 0.2 is 1.25, which becomes 2 cells.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    config.maxSimplificationError = 1.3f;
    // Both areas count cells. At a cell size of 0.2 a cell covers 0.04 square metres, so the
    // limits are 0.16 and 16 square metres.
    config.minRegionArea = 4;
    config.mergeRegionArea = 400;
    config.maxVertsPerPoly = kMaxVerticesPerPolygon;
    config.detailSampleDist = s.cellSize * 6.0f;
    config.detailSampleMaxError = s.cellHeight;
    // Leaves a cell of margin around the geometry, and the agent's height above it so that the
    // clearance over the highest surface lies inside the grid.
    const Vec3 min = geometry.Min() - Vec3(s.cellSize);
    const Vec3 max = geometry.Max() + Vec3(s.cellSize, s.agentHeight, s.cellSize);
    for (int axis = 0; axis < 3; ++axis) {
        config.bmin[axis] = min[axis];
        config.bmax[axis] = max[axis];
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

}  // namespace

// The query points into the mesh, so it goes first. Either may be null when Build gave up halfway,
// which Detour's free functions accept.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                        std::string& error) {
    if (geometry.Empty()) {
        error = "there is no geometry to walk on";
        return nullptr;
    }
    // The form !(x > 0) also refuses NaN, which x <= 0 would let through. This must precede
    // MakeConfig, which divides by the cell sizes.
    if (!(settings.cellSize > 0.0f) || !(settings.cellHeight > 0.0f) || !(settings.agentHeight > 0.0f) ||
        settings.agentRadius < 0.0f || settings.agentMaxClimb < 0.0f) {
        error = "the cell sizes and the agent's height must be positive, its radius and climb not negative";
        return nullptr;
    }
    rcContext context(false);
    const rcConfig config = MakeConfig(geometry, settings);
    RecastStage stage;
    if (!Rasterize(context, geometry, config, stage) || !BuildPolygons(context, config, stage)) {
        error = "the voxel stages failed (out of memory, or a grid too large for the cell size)";
        return nullptr;
    }
    rcPolyMesh& polygons = *stage.polygons;
    if (polygons.npolys == 0) {
        error = "nothing is walkable for an agent of this size";
        return nullptr;
    }
    // Detour's default filter passes only polygons with some flag set; left at zero, FindNearest
    // would find none.
    for (int i = 0; i < polygons.npolys; ++i)
        polygons.flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = stage.detail->meshes;
    params.detailVerts = stage.detail->verts;
    params.detailVertsCount = stage.detail->nverts;
    params.detailTris = stage.detail->tris;
    params.detailTriCount = stage.detail->ntris;
    // These are in metres, while the fields of the same names in config count voxels.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "the polygons do not fit a navigation mesh tile";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here an early return frees
    // the mesh and query through the destructor.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->_settings = settings;
    mesh->_polygonCount = polygons.npolys;
    mesh->_mesh = dtAllocNavMesh();
    mesh->_query = dtAllocNavMeshQuery();
    if (!mesh->_mesh || !mesh->_query ||
        dtStatusFailed(mesh->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // Detour takes over the tile data only when init succeeds, so here it is still ours to
        // free. Once init has succeeded the mesh frees it, and the failure branch below must not.
        dtFree(data);
        error = "the navigation mesh could not be made from its tile";
        return nullptr;
    }
    if (dtStatusFailed(mesh->_query->init(mesh->_mesh, 2048))) {
        error = "the navigation mesh query could not be made";
        return nullptr;
    }
    return mesh;
}

bool NavMesh::FindNearest(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const {
    dtQueryFilter filter;
    dtPolyRef polygon = 0;
    float found[3];
    // Detour also reports success when the box holds no polygon; the zero reference tells that
    // case, and nearest then stays as it was.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, &halfExtents.x, &filter, &polygon, found)) ||
        !polygon)
        return false;
    nearest = Vec3(found[0], found[1], found[2]);
    return true;
}

}  // namespace engine
