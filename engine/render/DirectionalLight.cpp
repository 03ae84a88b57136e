/*
 * Binds the light's color and intensity to their content names and derives a unit direction from
 * the object's forward axis.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"

namespace engine {

void DirectionalLight::Describe(TypeBuilder<DirectionalLight>& t) {
    t.Field("_color", &DirectionalLight::_color);
    t.Field("_intensity", &DirectionalLight::_intensity);
}

Vec3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

}  // namespace engine
