#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A clip's samples in the device's format, whole frames only.
struct ConvertedPcm {
    std::vector<uint8_t> bytes;
    size_t frames = 0;
};

}  // namespace engine
