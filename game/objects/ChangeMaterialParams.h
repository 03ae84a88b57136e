#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/objects/MaterialValue.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Upright {

// Changes shader parameters of a renderer's materials and puts them back: ChangeMaterialValue
// applies _materialValues and remembers the values it replaced, ResetMaterialValue restores the
// remembered ones (as often as it is called). The changes go to the renderer's own material
// instances, so objects sharing a material asset are not touched. Typically bound to an interactable
// object's activation and reset.
//
// Content fields: _meshRenderer, _materialValues. A missing renderer or a MatIndex outside its
// material slots is an authoring fault: it is logged with the object's name and nothing changes.
class ChangeMaterialParams : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<ChangeMaterialParams>& t);

    void ChangeMaterialValue();
    void ResetMaterialValue();

    // The values found before the last change.
    const std::vector<MaterialValue>& StartMaterialValues() const { return _startMaterialValues; }

  protected:
    void OnCreate() override;

  private:
    // The renderer's own instance in slot index, or none with an error logged.
    engine::Material* SlotMaterial(engine::MeshRenderer& renderer, int index) const;
    engine::MeshRenderer* Renderer() const;
    bool EverySlotExists(const engine::MeshRenderer& renderer) const;

    engine::Handle<engine::MeshRenderer> _meshRenderer;
    std::vector<MaterialValue> _materialValues;
    std::vector<MaterialValue> _startMaterialValues;
};

}  // namespace Upright
