/*
 * Decodes an image file into a flat RGBA buffer and answers colour questions about it, leaving
 * alpha out of them.
 */
#include "tests/app/window/PngImage.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace Upright::Testing {

PngImage PngImage::Read(const std::string& file) {
    PngImage image;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the four-byte stride used below also
    // fits grey or RGB files.
    stbi_uc* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) {
        image.width = image.height = 0;
        return image;
    }
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

PngImage::Rgb PngImage::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // In a picture 10 wide, x 3 and y 2 give pixel 23, so byte 92.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

size_t PngImage::DistinctColours() const {
    std::unordered_set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return colours.size();
}

// Takes the worst channel, not a sum: {10, 20, 30} against {12, 15, 30} gives 5.
int ColourDistance(const PngImage::Rgb& a, const PngImage::Rgb& b) {
    int largest = 0;
    for (size_t c = 0; c < a.size(); ++c)
        largest = std::max(largest, std::abs(a[c] - b[c]));
    return largest;
}

}  // namespace Upright::Testing
