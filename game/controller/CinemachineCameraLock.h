#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/camera/CameraExtension.h"

namespace Upright {

// Keeps chosen axes of its virtual camera's position fixed, so that the camera follows its target only
// along the free axes. Runs right after the camera's body stage: each locked axis of the computed
// position is replaced by its fixed value (world units); free axes, the aim stage and the rotation
// are left alone. Nothing locked, nothing changed.
class CinemachineCameraLock : public engine::CameraExtension {
  public:
    static void Describe(engine::TypeBuilder<CinemachineCameraLock>& t);

  protected:
    void AfterBody(engine::VirtualCamera& camera, engine::CameraState& state, double deltaTime) override;

  private:
    bool _lockX = false;
    bool _lockY = false;
    bool _lockZ = false;
    float _posX = 0.0f;
    float _posY = 0.0f;
    float _posZ = 0.0f;
};

}  // namespace Upright
