#pragma once

#include "engine/core/Component.h"

namespace Upright {

// The content databases and asset cache. Registered in the application scope; loading is not built yet.
class LoadAssetManager : public engine::Component {};

}  // namespace Upright
