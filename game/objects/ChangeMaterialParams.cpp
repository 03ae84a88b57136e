/*
 * Writes configured shader parameters into a renderer's materials and keeps the replaced values
 * for a later reset. ChangeMaterialValue checks all slots, then reads and writes one parameter at
 * a time, building _startMaterialValues in the same shape as _materialValues. ResetMaterialValue
 * sends that list through the same WriteParam. A reset does not clear the list, so a second reset
 * writes the same values again.
 */
#include "game/objects/ChangeMaterialParams.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Upright {
namespace {

// Returns the material's present value for the parameter that param names, in the type that param
// declares. Only the field matching TypeValue is filled; the others keep their defaults, which
// does no harm because WriteParam switches on the same type.
ParamMaterialValue ReadParam(const engine::Material& material, const ParamMaterialValue& param) {
    ParamMaterialValue current;
    current.ParamName = param.ParamName;
    current.TypeValue = param.TypeValue;
    switch (param.TypeValue) {
        case MaterialValueType::Color:
            current.ColorValue = material.GetColor(param.ParamName);
            break;
        case MaterialValueType::Float:
            current.FloatValue = material.GetFloat(param.ParamName);
            break;
        case MaterialValueType::Int:
            current.IntValue = material.GetInt(param.ParamName);
            break;
    }
    return current;
}

void WriteParam(engine::Material& material, const ParamMaterialValue& param) {
    switch (param.TypeValue) {
        case MaterialValueType::Color:
            material.SetColor(param.ParamName, param.ColorValue);
            break;
        case MaterialValueType::Float:
            material.SetFloat(param.ParamName, param.FloatValue);
            break;
        case MaterialValueType::Int:
            material.SetInt(param.ParamName, param.IntValue);
            break;
    }
}

}  // namespace

void ChangeMaterialParams::Describe(engine::TypeBuilder<ChangeMaterialParams>& t) {
    t.Field("_meshRenderer", &ChangeMaterialParams::_meshRenderer);
    t.Field("_materialValues", &ChangeMaterialParams::_materialValues);
    t.Method("ChangeMaterialValue", &ChangeMaterialParams::ChangeMaterialValue);
    t.Method("ResetMaterialValue", &ChangeMaterialParams::ResetMaterialValue);
}

void ChangeMaterialParams::OnCreate() {
    _startMaterialValues.clear();
}

void ChangeMaterialParams::ChangeMaterialValue() {
    engine::MeshRenderer* renderer = Renderer();
    // Checked first, so that a faulty entry cannot leave half of the change applied.
    if (!renderer || !EverySlotExists(*renderer))
        return;
    // Each change starts a new record from what the materials hold now. With a float at 0 and a
    // configured value of 1, the first call remembers 0; a second call without a reset in between
    // remembers 1, and a reset then writes 1.
    _startMaterialValues.clear();
    for (const MaterialValue& entry : _materialValues) {
        // The cast and the dereference rely on EverySlotExists having passed for this renderer.
        engine::Material& material = *renderer->GetMaterial(static_cast<size_t>(entry.MatIndex));
        MaterialValue& remembered = _startMaterialValues.emplace_back();
        remembered.MatIndex = entry.MatIndex;
        for (const ParamMaterialValue& param : entry.ChanegValues) {
            // Must come before the write, which replaces the value to be remembered.
            remembered.ChanegValues.push_back(ReadParam(material, param));
            WriteParam(material, param);
        }
    }
}

void ChangeMaterialParams::ResetMaterialValue() {
    // Tested before Renderer(), so a reset with nothing remembered returns without logging a
    // missing renderer.
    if (_startMaterialValues.empty())
        return;
    engine::MeshRenderer* renderer = Renderer();
    if (!renderer)
        return;
    for (const MaterialValue& entry : _startMaterialValues) {
        engine::Material* material = SlotMaterial(*renderer, entry.MatIndex);
        // One missing slot does not stop the others from being restored, whereas
        // ChangeMaterialValue refuses the whole change.
        if (!material)
            continue;
        for (const ParamMaterialValue& param : entry.ChanegValues)
            WriteParam(*material, param);
    }
}

engine::MeshRenderer* ChangeMaterialParams::Renderer() const {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer)
        engine::Log::Error("ChangeMaterialParams '" + Owner().Name() +
                           "': no renderer is set; nothing changes");
    return renderer;
}

bool ChangeMaterialParams::EverySlotExists(const engine::MeshRenderer& renderer) const {
    for (const MaterialValue& entry : _materialValues) {
        // Valid indices run from 0 to MaterialCount() - 1: with 2 slots, 1 passes and 2 fails. The
        // first bad entry ends the check, so only that one is logged.
        if (entry.MatIndex < 0 || static_cast<size_t>(entry.MatIndex) >= renderer.MaterialCount()) {
            engine::Log::Error("ChangeMaterialParams '" + Owner().Name() + "': MatIndex " +
                               std::to_string(entry.MatIndex) + " is outside the renderer's " +
                               std::to_string(renderer.MaterialCount()) + " material slots; nothing changes");
            return false;
        }
    }
    return true;
}

engine::Material* ChangeMaterialParams::SlotMaterial(engine::MeshRenderer& renderer, int index) const {
    // A negative index is turned away before the cast, which would make it a huge slot number.
    engine::Material* material = index >= 0 ? renderer.GetMaterial(static_cast<size_t>(index)) : nullptr;
    if (!material)
        engine::Log::Error("ChangeMaterialParams '" + Owner().Name() +
                           "': the renderer has no material slot " + std::to_string(index) +
                           "; it is not restored");
    return material;
}

}  // namespace Upright
