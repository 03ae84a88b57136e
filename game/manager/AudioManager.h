#pragma once

#include "engine/core/Component.h"

namespace Upright {

// Music, interface and object sounds. Registered in the application scope; playback is not built yet.
class AudioManager : public engine::Component {};

}  // namespace Upright
