#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/assets/LoadResult.h"
#include "engine/audio/PcmBuffer.h"

namespace engine {

// Reads RIFF/WAVE sound: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, 1 to 8 channels.
// Anything else, or a file cut short, is refused with a message saying what is wrong.
class WavReader {
  public:
    static constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    static LoadResult<PcmBuffer> Read(std::span<const uint8_t> bytes);
    static LoadResult<PcmBuffer> ReadFile(const std::filesystem::path& path);
};

}  // namespace engine
