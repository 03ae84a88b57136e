#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The font atlas as the text shader reads it: two channels per texel, the glyph coverage and the
// coverage of its outline. The outline is the largest coverage among eight neighbours 1.6 texels
// away (four along the axes, four along the diagonals, as filtered samples would read them), worked
// out once here so that a pixel of outlined text costs one texture read instead of nine.
namespace OutlineAtlas {

inline constexpr float kOutlineTexels = 1.6f;

// Interleaved (coverage, outline) pairs for a width × height single-channel coverage atlas.
std::vector<uint8_t> Build(const std::vector<uint8_t>& coverage, int width, int height);

}  // namespace OutlineAtlas

}  // namespace engine
