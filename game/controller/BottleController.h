#pragma once

#include "engine/core/Component.h"

namespace Upright {

// The player's bottle. Registered in the application scope; flight and landing are not built yet.
class BottleController : public engine::Component {};

}  // namespace Upright
