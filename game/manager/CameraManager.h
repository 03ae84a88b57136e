#pragma once

#include "engine/core/Component.h"

namespace Upright {

// The play, shop and win cameras. Registered in the application scope; the rig is not built yet.
class CameraManager : public engine::Component {};

}  // namespace Upright
