#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine {

class Material;
class MeshRenderer;

// Static geometry merged into one buffer per material: every static renderer's triangles moved to
// world space once, so that a level's scenery costs one draw per material however many objects it
// has. The merge is redone only when the set of static renderers (or their meshes or material
// slots) changes; static objects are trusted not to move.
//
// Each batch lists what every source added to it as a piece (an index range and its bounds), in
// order along the world's x axis, the way a level runs: the pieces in view form few runs, and a
// renderer draws just those.
class StaticBatcher {
  public:
    struct Source {
        MeshRenderer* renderer;
        const std::shared_ptr<const Mesh>* mesh;
    };
    struct Piece {
        uint32_t firstIndex;
        uint32_t indexCount;
        Bounds bounds;  // the world bounds of its source
    };
    struct Batch {
        Material* material;
        std::unique_ptr<GpuMesh> gpu;
        Bounds bounds;              // around the world bounds of every source merged into it
        std::vector<Piece> pieces;  // by the x of their centres
    };

    explicit StaticBatcher(const GlApi& gl) : _gl(gl) {}

    // Rebuilds the batches when `sources` differ from the set they were built from; true then.
    bool Update(const std::vector<Source>& sources);
    const std::vector<Batch>& Batches() const { return _batches; }
    // The world bounds of every source of the last build, in source order.
    const std::vector<Bounds>& SourceBounds() const { return _bounds; }

  private:
    struct Key {
        Handle<MeshRenderer> renderer;
        std::weak_ptr<const Mesh> mesh;
        const Mesh* meshPointer;
        uint64_t meshVersion;
        uint64_t slotsVersion;
    };
    struct Building {
        Material* material;
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        Vec3 lo{0.0f}, hi{0.0f};
        std::vector<Piece> pieces;
    };

    struct Placement {
        glm::mat4 toWorld;
        glm::mat3 normalMatrix;
    };

    bool Matches(const std::vector<Source>& sources) const;
    void Rebuild(const std::vector<Source>& sources);
    static void Merge(const MeshRenderer& renderer, const Mesh& mesh, const Bounds& bounds,
                      std::vector<Building>& building);
    static uint32_t MergedVertex(const Mesh& mesh, uint32_t index, const Placement& placement,
                                 std::vector<int64_t>& remap, Building& batch);

    const GlApi& _gl;
    std::vector<Key> _keys;
    std::vector<Batch> _batches;
    std::vector<Bounds> _bounds;
};

}  // namespace engine
