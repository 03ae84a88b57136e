#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"

namespace Upright {

// The kind of a shader parameter a material change sets.
enum class MaterialValueType { Color = 0, Float = 1, Int = 2 };

// One shader parameter and the value to give it; only the value field matching TypeValue is used.
struct ParamMaterialValue {
    std::string ParamName;
    MaterialValueType TypeValue = MaterialValueType::Color;
    engine::Vec4 ColorValue{0.0f};  // RGBA
    float FloatValue = 0.0f;
    int32_t IntValue = 0;

    static void Describe(engine::TypeBuilder<ParamMaterialValue>& t) {
        t.Field("ParamName", &ParamMaterialValue::ParamName);
        t.Field("TypeValue", &ParamMaterialValue::TypeValue);
        t.Field("ColorValue", &ParamMaterialValue::ColorValue);
        t.Field("FloatValue", &ParamMaterialValue::FloatValue);
        t.Field("IntValue", &ParamMaterialValue::IntValue);
    }
};

// The parameters to set on the material in one slot of a renderer.
struct MaterialValue {
    int32_t MatIndex = 0;
    std::vector<ParamMaterialValue> ChanegValues;

    static void Describe(engine::TypeBuilder<MaterialValue>& t) {
        t.Field("MatIndex", &MaterialValue::MatIndex);
        t.Field("ChanegValues", &MaterialValue::ChanegValues);
    }
};

}  // namespace Upright
