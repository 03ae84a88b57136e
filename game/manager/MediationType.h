#pragma once

#include <cstdint>

namespace Upright {

// The mediation layer that served an advert; the game's adverts all come through Admob.
enum class MediationType : int32_t { Admob = 0, Max = 1, IronSource = 2 };

}  // namespace Upright
