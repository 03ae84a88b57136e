#pragma once

#include "engine/core/Component.h"

namespace Upright {

// Drives the screens from the game state. Registered in the application scope; the flow is not built yet.
class CanvasManager : public engine::Component {};

}  // namespace Upright
