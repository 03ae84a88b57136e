/*
 * Merges the triangles of static renderers into one world-space GPU mesh per material. An update
 * compares the sources with the keys stored at the last build and stops there if they match;
 * otherwise it works out all bounds, visits the sources by x, gathers vertices and indices on the
 * CPU per material, then uploads them. Keys and bounds stay in source order, while pieces follow
 * the x order.
 */
#include "engine/render/gl/StaticBatcher.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The index of the building batch of `material`, made when missing.
template <class Building>
Building& BatchFor(std::vector<Building>& building, Material* material, const Bounds& bounds) {
    // The reference returned points into the vector and lasts only until another batch is added,
    // so callers fetch it again for each submesh.
    for (Building& b : building)
        if (b.material == material) {
            b.lo = glm::min(b.lo, bounds.Min());
            b.hi = glm::max(b.hi, bounds.Max());
            return b;
        }
    // The box starts from the first source's corners, since the zero defaults would stretch it to
    // the world origin.
    building.push_back({material, {}, {}, bounds.Min(), bounds.Max(), {}});
    return building.back();
}

}  // namespace

// Compares by position, so the same sources in another order count as a change. Transforms are not
// compared.
bool StaticBatcher::Matches(const std::vector<Source>& sources) const {
    if (sources.size() != _keys.size())
        return false;
    for (size_t i = 0; i < sources.size(); ++i) {
        const Key& key = _keys[i];
        const Source& source = sources[i];
        // The expiry test matters because a new mesh can be allocated at a freed one's address,
        // where the pointer alone would still match.
        if (key.renderer.Get() != source.renderer || key.mesh.expired() ||
            key.meshPointer != source.mesh->get() || key.meshVersion != (*source.mesh)->Version() ||
            key.slotsVersion != source.renderer->SlotsVersion())
            return false;
    }
    return true;
}

bool StaticBatcher::Update(const std::vector<Source>& sources) {
    if (Matches(sources))
        return false;
    Rebuild(sources);
    return true;
}

// Every source needs a renderer and a mesh, as both are dereferenced unchecked.
void StaticBatcher::Rebuild(const std::vector<Source>& sources) {
    _keys.clear();
    _bounds.clear();
    for (const Source& source : sources) {
        const Mesh& mesh = **source.mesh;
        _keys.push_back({Handle<MeshRenderer>(source.renderer), *source.mesh, &mesh, mesh.Version(),
                         source.renderer->SlotsVersion()});
        _bounds.push_back(source.renderer->WorldBounds());
    }
    // Merged along x (ties in the sources' order), so that each batch's pieces run along the level.
    std::vector<size_t> order(sources.size());
    // Sorting indices instead of the sources leaves the keys and bounds in source order, which the
    // comparison and the bounds' readers depend on.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return _bounds[a].center.x < _bounds[b].center.x; });
    std::vector<Building> building;
    for (size_t i : order)
        Merge(*sources[i].renderer, **sources[i].mesh, _bounds[i], building);
    // Reuse the GPU buffers already made; drop the ones left over.
    _batches.resize(std::min(_batches.size(), building.size()));
    while (_batches.size() < building.size())
        _batches.push_back({nullptr, std::make_unique<GpuMesh>(_gl), {}, {}});
    // A reused slot may have held another material's batch, so every field is overwritten.
    for (size_t i = 0; i < building.size(); ++i) {
        _batches[i].material = building[i].material;
        _batches[i].gpu->Upload(building[i].vertices, building[i].indices);
        _batches[i].bounds = {(building[i].lo + building[i].hi) * 0.5f,
                              (building[i].hi - building[i].lo) * 0.5f};
        _batches[i].pieces = std::move(building[i].pieces);
    }
}

// Copies a mesh vertex into the batch the first time a triangle asks for it and returns the same
// batch index afterwards. A remap entry of -1 means not copied yet; the 64-bit type keeps that
// apart from every real index.
uint32_t StaticBatcher::MergedVertex(const Mesh& mesh, uint32_t index, const Placement& placement,
                                     std::vector<int64_t>& remap, Building& batch) {
    if (remap[index] < 0) {
        remap[index] = int64_t(batch.vertices.size());
        const Vec3 normal = index < mesh.normals.size() ? mesh.normals[index] : Vec3(0.0f, 1.0f, 0.0f);
        batch.vertices.push_back({Vec3(placement.toWorld * Vec4(mesh.positions[index], 1.0f)),
                                  glm::normalize(placement.normalMatrix * normal),
                                  index < mesh.colors.size() ? mesh.colors[index] : Vec4(1.0f)});
    }
    return uint32_t(remap[index]);
}

void StaticBatcher::Merge(const MeshRenderer& renderer, const Mesh& mesh, const Bounds& bounds,
                          std::vector<Building>& building) {
    // Also protects the slot clamp below, where a count of 0 minus 1 would wrap to a huge value.
    if (renderer.MaterialCount() == 0)
        return;
    Placement placement;
    placement.toWorld = renderer.GetTransform().LocalToWorld();
    // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2,
    // the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched surface
    // direction (2, -1, 0).
    placement.normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement.toWorld)));
    // A mirroring transform turns triangles inside out unless their corners are reversed.
    const bool mirrored = glm::determinant(glm::mat3(placement.toWorld)) < 0.0f;
    const int second = mirrored ? 2 : 1, third = mirrored ? 1 : 2;
    const size_t vertexCount = mesh.VertexCount();
    std::vector<int64_t> remap;
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        // Submeshes beyond the last slot use the last slot's material: with 2 slots, submesh 3
        // takes slot 1.
        Material* material = renderer.SharedMaterial(std::min(s, renderer.MaterialCount() - 1));
        if (!material)
            continue;
        Building& batch = BatchFor(building, material, bounds);
        const auto first = uint32_t(batch.indices.size());
        // Reset for each submesh, because the entries index one batch's vertices and the next
        // submesh may go to another batch.
        remap.assign(vertexCount, -1);
        const Mesh::SubMesh range = mesh.GetSubMesh(s);
        const size_t end = std::min<size_t>(size_t(range.firstIndex) + range.indexCount, mesh.indices.size());
        // A trailing incomplete triangle is dropped: 8 indices give two triangles.
        for (size_t i = range.firstIndex; i + 3 <= end; i += 3) {
            const uint32_t* corners = &mesh.indices[i];
            if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount)
                continue;  // a broken triangle is left out rather than read from beyond the vertices
            for (int k : {0, second, third})
                batch.indices.push_back(MergedVertex(mesh, corners[k], placement, remap, batch));
        }
        // The indices added since `first` are contiguous, so one range covers them. A submesh that
        // added none gets no piece.
        if (batch.indices.size() > first)
            batch.pieces.push_back({first, uint32_t(batch.indices.size()) - first, bounds});
    }
}

}  // namespace engine
