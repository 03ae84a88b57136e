#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA picture that holds named sprites, drawn by the game (icons made in code) and registered
// with UiSystem under a name; an Image shows one as "atlasName/spriteName". Rows run from the top.
// A change of pixels counts in Version(), so the renderer uploads the atlas again.
class SpriteAtlas {
  public:
    struct Sprite {
        Vec2 uvMin;  // atlas coordinate of the sprite's bottom left corner
        Vec2 uvMax;  // and of its top right
        Vec2 size;   // pixels
    };
    // Paints a sprite's pixels: x, y from the top left, the RGBA bytes to write.
    using Painter = std::function<void(int x, int y, uint8_t (&rgba)[4])>;

    SpriteAtlas(std::string name, int width, int height);

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    uint64_t Version() const { return _version; }

    // Places a sprite of w × h pixels in the next free spot (rows of sprites, left to right) and
    // paints it; false (nothing placed) when it does not fit or the name is taken.
    bool Add(const std::string& name, int w, int h, const Painter& paint);
    // Names a region that is already painted; false when it lies outside or the name is taken.
    bool Define(const std::string& name, int x, int y, int w, int h);
    const Sprite* Find(const std::string& name) const;
    // Direct access for painters that draw the whole atlas; call Touch() afterwards.
    std::vector<uint8_t>& MutablePixels() { return _pixels; }
    void Touch() { ++_version; }

  private:
    std::string _name;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    std::unordered_map<std::string, Sprite> _sprites;
    uint64_t _version = 1;
    int _penX = 0, _penY = 0, _rowHeight = 0;
};

}  // namespace engine
