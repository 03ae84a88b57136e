#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Upright::Testing {

// A PNG read back for checks: RGBA, top row first.
struct PngImage {
    using Rgb = std::array<int, 3>;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // An empty image (width 0) when the file cannot be read.
    static PngImage Read(const std::string& file);

    bool Empty() const { return width == 0; }
    // x from the left, y from the top; clamped to the picture.
    Rgb At(int x, int y) const;
    // Distinct colours in the picture.
    size_t DistinctColours() const;
};

// The largest difference of one channel.
int ColourDistance(const PngImage::Rgb& a, const PngImage::Rgb& b);

}  // namespace Upright::Testing
