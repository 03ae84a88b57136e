/*
 * Shares generated meshes through weak pointers: Get returns a live one or builds it anew, and
 * sweeps out expired entries before storing the result.
 */
#include "engine/render/MeshCache.h"

namespace engine {

MeshCache::MeshCache(World& /*world*/) {}

std::shared_ptr<const Mesh> MeshCache::Get(const std::string& description,
                                           const std::function<std::shared_ptr<const Mesh>()>& make) {
    auto it = _meshes.find(description);
    if (it != _meshes.end())
        if (auto mesh = it->second.lock())
            return mesh;
    std::shared_ptr<const Mesh> mesh = make();
    // A failed build is not stored, so the next Get calls make again.
    if (mesh) {
        DropExpired();
        _meshes[description] = mesh;
    }
    return mesh;
}

size_t MeshCache::LiveCount() const {
    size_t live = 0;
    // Expired entries stay until a later build, so the map's size could overcount.
    for (const auto& [description, mesh] : _meshes)
        live += !mesh.expired();
    return live;
}

void MeshCache::DropExpired() {
    for (auto it = _meshes.begin(); it != _meshes.end();)
        it = it->second.expired() ? _meshes.erase(it) : std::next(it);
}

}  // namespace engine
