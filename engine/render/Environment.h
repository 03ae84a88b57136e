#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How the world around the level looks: the sky's vertical gradient behind everything, the ambient
// light that fills shadows, and the fog that fades far objects into the horizon. Content fields
// (RGB): _skyTop, _skyHorizon, _ambient; _fogStart / _fogEnd (m from the camera; _fogEnd 0 turns fog
// off); _shadowColor (RGBA of the blob under shadow casters). The renderer uses the first live one.
class Environment : public Component {
  public:
    static void Describe(TypeBuilder<Environment>& t);

    Vec3 SkyTop() const { return _skyTop; }
    Vec3 SkyHorizon() const { return _skyHorizon; }
    Vec3 Ambient() const { return _ambient; }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }
    Vec4 ShadowColor() const { return _shadowColor; }

  private:
    Vec3 _skyTop{0.36f, 0.62f, 0.95f};
    Vec3 _skyHorizon{0.85f, 0.93f, 1.0f};
    Vec3 _ambient{0.45f, 0.5f, 0.6f};
    float _fogStart = 30.0f;
    float _fogEnd = 90.0f;
    Vec4 _shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
};

}  // namespace engine
