#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

// The glyph quads of each text component's line, laid out again only when its text or size
// changes, so that steady labels cost no layout (and no allocation) per frame.
class TextLayoutCache {
  public:
    struct Line {
        std::string text;
        float pixelHeight = 0.0f;
        std::vector<Font::Quad> quads;
        float width = 0.0f;
        uint64_t frame = 0;
    };

    // The line of `owner` (any stable pointer) laid out with `font`.
    const Line& Get(const void* owner, const Font& font, const std::string& text, float pixelHeight,
                    uint64_t frame);
    // Forgets lines not asked for since `frame`.
    void DropUnusedSince(uint64_t frame);

  private:
    std::unordered_map<const void*, Line> _lines;
};

}  // namespace engine
