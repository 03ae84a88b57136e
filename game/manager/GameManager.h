#pragma once

#include "engine/core/Component.h"

namespace Upright {

// Owns the level cycle. Registered in the application scope and injected into screens and level objects; its
// state machine is not built yet.
class GameManager : public engine::Component {};

}  // namespace Upright
