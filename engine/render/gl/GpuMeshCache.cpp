/*
 * Finds or creates the GPU copy of a mesh and stamps it with the frame of use, which Sweep
 * compares later.
 */
#include "engine/render/gl/GpuMeshCache.h"

#include "engine/render/Mesh.h"

namespace engine {

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh, uint64_t frame) {
    Entry& entry = _entries[mesh.get()];
    if (!entry.gpu) {
        entry.gpu = std::make_unique<GpuMesh>(_gl);
        entry.gpu->Upload(*mesh);
    } else if (entry.mesh.expired() || entry.version != mesh->Version()) {
        entry.gpu->Upload(*mesh);
    }
    entry.mesh = mesh;
    entry.version = mesh->Version();
    entry.frame = frame;
    return *entry.gpu;
}

void GpuMeshCache::Sweep(uint64_t frame, uint64_t keepFrames) {
    std::erase_if(_entries, [&](const auto& item) {
        // With keepFrames 60, a copy last used in frame 100 stays through frame 160 and goes at
        // 161.
        return item.second.mesh.expired() || item.second.frame + keepFrames < frame;
    });
}

}  // namespace engine
