#pragma once

#include "engine/core/Component.h"

namespace Upright {

// Loads the additive level scene. Registered in the application scope; loading is not built yet.
class LoadSceneManager : public engine::Component {};

}  // namespace Upright
