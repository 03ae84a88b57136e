#pragma once

#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Component;

// Range checks shared by the camera components, and the warning they give for a value they refuse.
struct CameraFieldCheck {
    static bool Finite(const Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static bool Seconds(float s) { return std::isfinite(s) && s >= 0.0f; }
    static bool FieldOfView(float degrees) {
        return std::isfinite(degrees) && degrees > 0.0f && degrees < 180.0f;
    }

    // "<type> on '<object>': <field> <value> is out of range; <outcome>"
    static void Warn(const char* type, const Component& component, const std::string& field, float value,
                     const std::string& outcome);
};

}  // namespace engine
