#pragma once

#include "engine/core/CompositeFormat.h"

namespace MorvaneSdk::Core {

// The toolkit's composite formats are the engine's, so that UI text and the toolkit's log helpers
// format alike.
using CompositeFormat = engine::CompositeFormat;

}  // namespace MorvaneSdk::Core
