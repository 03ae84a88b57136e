#pragma once

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its material slots, while live.
// Content fields: _materials (material assets, one per submesh), _castShadow (a soft blob under
// the object, default false), _static (the object never moves once loaded: the renderer may merge
// it with other static geometry; default false).
//
// Slots hold the shared assets until GetMaterial asks for one: from then on that slot holds this
// renderer's own copy (made once), and changes to it show on this object only.
class MeshRenderer : public Component {
  public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    size_t MaterialCount() const { return _materials.size(); }
    // The material drawn in the slot (shared or own); none for a slot out of range.
    Material* SharedMaterial(size_t slot) const;
    // This renderer's own instance of the slot's material, made on first use; none out of range.
    Material* GetMaterial(size_t slot);
    void SetSharedMaterial(size_t slot, std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    bool CastShadow() const { return _castShadow; }
    bool IsStatic() const { return _static; }

    // The mesh drawn: the MeshFilter's on this object, or none.
    const Mesh* GetMesh() const;
    // The mesh's bounds moved to world space (the box around the moved box).
    Bounds WorldBounds() const;
    // The same for the object placed by another matrix (where a frame shows it, say).
    Bounds BoundsUnder(const glm::mat4& toWorld) const;

    // Counts material assignments and instance creations (not parameter changes).
    uint64_t SlotsVersion() const { return _slotsVersion; }

  protected:
    void OnCreate() override;

  private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _ownInstance;
    bool _castShadow = false;
    bool _static = false;
    mutable Handle<MeshFilter> _filter;
    uint64_t _slotsVersion = 0;
};

}  // namespace engine
