#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/GpuMesh.h"

namespace engine {

class Mesh;

// One GPU copy per mesh drawn one by one, uploaded again when the mesh changes. A copy goes when its
// mesh expires or has not been drawn for a while; a new mesh at a freed mesh's address is told
// apart because the old one's owner has expired.
class GpuMeshCache {
  public:
    explicit GpuMeshCache(const GlApi& gl) : _gl(gl) {}

    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh, uint64_t frame);
    // Drops copies of expired meshes and of meshes not drawn in the last `keepFrames` frames.
    void Sweep(uint64_t frame, uint64_t keepFrames);
    size_t Size() const { return _entries.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        uint64_t version = 0;
        uint64_t frame = 0;
        std::unique_ptr<GpuMesh> gpu;
    };

    const GlApi& _gl;
    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace engine
