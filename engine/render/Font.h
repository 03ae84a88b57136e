#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A TrueType font baked into a single-channel glyph atlas (printable ASCII and Latin-1), and the
// layout of a line of text as quads over that atlas. Works without a GPU: the renderer uploads
// the atlas; tests measure layouts.
class Font {
  public:
    // Atlas coordinates run from the atlas's first row (v = 0) down; uvMin is the texel at the
    // quad's min corner and uvMax at its max corner, so uvMin.y > uvMax.y.
    struct Glyph {
        Vec2 min, max;      // quad corners in pixels at the baked size, from the pen, y up
        Vec2 uvMin, uvMax;  // atlas coordinates
        float advance;      // pixels
    };
    struct Quad {
        Vec2 min, max;  // in pixels at the requested size, from the line's left baseline, y up
        Vec2 uvMin, uvMax;
    };

    // Loads a font file; none (and a message in `error`) when it cannot be read or parsed.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, float bakedPixelHeight,
                                      std::string& error);
    // The game's font: DejaVu Sans Bold from the system's font folders (fonts-dejavu-core), or none
    // with a message when it is not installed. Loaded once and kept.
    static std::shared_ptr<Font> Default(std::string& error);

    int AtlasWidth() const { return _atlasWidth; }
    int AtlasHeight() const { return _atlasHeight; }
    const std::vector<uint8_t>& AtlasPixels() const { return _atlas; }
    float BakedPixelHeight() const { return _bakedHeight; }

    // Quads of a UTF-8 line at `pixelHeight`; characters the atlas lacks are drawn as '?'.
    std::vector<Quad> Layout(const std::string& utf8, float pixelHeight) const;
    // Width in pixels of the line at `pixelHeight`.
    float Measure(const std::string& utf8, float pixelHeight) const;
    // Height of a capital letter at `pixelHeight`, for centring.
    float CapHeight(float pixelHeight) const;

  private:
    // The glyph drawn for a code point: its own, or '?' when the atlas lacks it.
    const Glyph& GlyphFor(uint32_t codePoint) const;

    int _atlasWidth = 0;
    int _atlasHeight = 0;
    std::vector<uint8_t> _atlas;
    float _bakedHeight = 0.0f;
    float _capHeight = 0.0f;
    std::vector<Glyph> _glyphs;  // code points 32..255 (index = code point - 32), then the symbols
};

}  // namespace engine
