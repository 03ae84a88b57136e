/*
 * Packs sprites into one RGBA pixel buffer and records where each lies as texture coordinates. Add
 * finds a spot with a pen that moves right and starts a new row when the width runs out, paints
 * there, and hands the region to Define, which makes the entry that Find returns.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kGap = 2;  // empty pixels between sprites, so filtering never mixes neighbours
}

SpriteAtlas::SpriteAtlas(std::string name, int width, int height)
    : _name(std::move(name)),
      _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(size_t(_width) * size_t(_height) * 4, 0) {}

bool SpriteAtlas::Add(const std::string& name, int w, int h, const Painter& paint) {
    if (w <= 0 || h <= 0 || _sprites.count(name))
        return false;
    // In an atlas 64 wide, sprites 30 wide start at 0 and 32; a third would end at 94, so it opens
    // a new row, below the tallest sprite of this one plus the gap.
    if (_penX + w > _width) {
        _penX = 0;
        _penY += _rowHeight + kGap;
        _rowHeight = 0;
    }
    if (w > _width || _penY + h > _height)
        return false;
    const int x0 = _penX, y0 = _penY;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels the painter leaves alone, or the whole region without a painter, become
            // transparent.
            uint8_t rgba[4] = {0, 0, 0, 0};
            if (paint)
                paint(x, y, rgba);
            std::copy_n(rgba, 4, &_pixels[(size_t(y0 + y) * size_t(_width) + size_t(x0 + x)) * 4]);
        }
    _penX += w + kGap;
    _rowHeight = std::max(_rowHeight, h);
    ++_version;
    return Define(name, x0, y0, w, h);
}

bool SpriteAtlas::Define(const std::string& name, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > _width || y + h > _height || _sprites.count(name))
        return false;
    // Rows run from the top, and the renderer uploads row 0 first: v grows downwards.
    const Vec2 texel(1.0f / float(_width), 1.0f / float(_height));
    const Vec2 topLeft = Vec2(float(x), float(y)) * texel;
    const Vec2 bottomRight = Vec2(float(x + w), float(y + h)) * texel;
    // uvMin is the bottom left corner, so it takes the larger v: a 16 × 16 sprite at the origin of
    // a 64 × 64 atlas gets (0, 0.25) and (0.25, 0).
    _sprites[name] = {Vec2(topLeft.x, bottomRight.y), Vec2(bottomRight.x, topLeft.y),
                      Vec2(float(w), float(h))};
    return true;
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

}  // namespace engine
