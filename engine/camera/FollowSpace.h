#pragma once

#include <cstdint>

namespace engine {

// The axes a virtual camera's follow offset is measured along.
enum class FollowSpace : int32_t {
    World = 0,   // world axes: the camera keeps its place beside the target however the target turns
    Target = 1,  // the target's own axes: the offset turns with the target
};

}  // namespace engine
