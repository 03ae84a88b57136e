#pragma once

#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;
struct CameraState;

// A component beside a VirtualCamera that adjusts the camera's state between its stages. Each frame
// the camera is computed (see CameraSystem), AfterBody runs right after the body stage has placed the
// camera (position from the follow target, offset and damping) and before the aim stage turns it: it
// may change the state, and the aim stage sees the change. Only live extensions run, in the order of
// their object's components. deltaTime is the frame's game time.
class CameraExtension : public Component {
  protected:
    friend class VirtualCamera;
    virtual void AfterBody(VirtualCamera& camera, CameraState& state, double deltaTime) = 0;
};

}  // namespace engine
