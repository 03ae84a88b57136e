/*
 * Checks that a pixel buffer fits its stated size, then writes it as a PNG through
 * stb_image_write.
 */
#include <stb_image_write.h>

#include "engine/render/gl/GlRenderer.h"

namespace engine {

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // Four bytes per pixel, rows packed without gaps: 2 x 3 needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = "'" + file + "': the pixels do not make a " + std::to_string(width) + " x " +
                std::to_string(height) + " RGBA picture";
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "'" + file + "' cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine
