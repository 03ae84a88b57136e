#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's key light: it shines along its object's forward axis (+z turned by the rotation).
// Content fields: _color (RGB [1, 0.96, 0.9]), _intensity [1]. The renderer uses the first live
// one it finds; without one it lights from above and behind the camera.
class DirectionalLight : public Component {
  public:
    static void Describe(TypeBuilder<DirectionalLight>& t);

    Vec3 Direction() const;
    Vec3 Color() const { return _color; }
    float Intensity() const { return _intensity; }

  private:
    Vec3 _color{1.0f, 0.96f, 0.9f};
    float _intensity = 1.0f;
};

}  // namespace engine
