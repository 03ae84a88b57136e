/*
 * Writes fixed values over the position that the camera's body stage computed, with each axis
 * switched independently.
 */
#include "game/controller/CinemachineCameraLock.h"

#include "engine/camera/CameraState.h"

namespace Upright {

void CinemachineCameraLock::Describe(engine::TypeBuilder<CinemachineCameraLock>& t) {
    t.Field("_lockX", &CinemachineCameraLock::_lockX);
    t.Field("_lockY", &CinemachineCameraLock::_lockY);
    t.Field("_lockZ", &CinemachineCameraLock::_lockZ);
    t.Field("_posX", &CinemachineCameraLock::_posX);
    t.Field("_posY", &CinemachineCameraLock::_posY);
    t.Field("_posZ", &CinemachineCameraLock::_posZ);
}

void CinemachineCameraLock::AfterBody(engine::VirtualCamera& /*camera*/, engine::CameraState& state,
                                      double /*deltaTime*/) {
    // With only _lockX set and _posX at 2, a computed position of (5, 1, 3) becomes (2, 1, 3).
    if (_lockX)
        state.position.x = _posX;
    if (_lockY)
        state.position.y = _posY;
    if (_lockZ)
        state.position.z = _posZ;
}

}  // namespace Upright
