#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace Upright {

// Makes a walking critter hop: while its navigation agent moves, the body bounces once per hop length
// of ground covered, and it settles when the critter stands.
class CritterHop : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<CritterHop>& t);

  protected:
    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    engine::Handle<engine::SceneObject> _body;
    float _hopHeight = 0.12f;
    float _hopLength = 0.3f;

    engine::Vec3 _restPosition{0.0f};
    engine::Vec3 _lastPosition{0.0f};
    float _phase = 0.0f;  // hops covered; the fraction is where in the current hop the body is
};

}  // namespace Upright
