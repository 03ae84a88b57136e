/*
 * Keeps each owner's laid-out text between frames, stamping every request with its frame so that
 * stale entries can be dropped.
 */
#include "engine/render/gl/TextLayoutCache.h"

namespace engine {

const TextLayoutCache::Line& TextLayoutCache::Get(const void* owner, const Font& font,
                                                  const std::string& text, float pixelHeight,
                                                  uint64_t frame) {
    Line& line = _lines[owner];
    // Frame 0 marks a new entry, so callers should count frames from 1 or the layout is redone.
    if (line.frame == 0 || line.text != text || line.pixelHeight != pixelHeight) {
        line.text = text;
        line.pixelHeight = pixelHeight;
        line.quads = font.Layout(text, pixelHeight);
        line.width = font.Measure(text, pixelHeight);
    }
    line.frame = frame;
    return line;
}

// A line last asked for in exactly `frame` is kept.
void TextLayoutCache::DropUnusedSince(uint64_t frame) {
    std::erase_if(_lines, [&](const auto& entry) { return entry.second.frame < frame; });
}

}  // namespace engine
