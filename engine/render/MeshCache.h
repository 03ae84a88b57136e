#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace engine {

// The world's generated meshes by description, so that every filter describing the same shape
// draws one mesh (one GPU copy). Holds them weakly: a mesh no filter uses any more goes.
class MeshCache : public WorldService {
  public:
    explicit MeshCache(World& world);

    // The mesh cached under the description, or the one `make` builds now (cached when not none).
    std::shared_ptr<const Mesh> Get(const std::string& description,
                                    const std::function<std::shared_ptr<const Mesh>()>& make);
    // Descriptions whose mesh is still in use.
    size_t LiveCount() const;

  private:
    void DropExpired();

    std::unordered_map<std::string, std::weak_ptr<const Mesh>> _meshes;
};

}  // namespace engine
