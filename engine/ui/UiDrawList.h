#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Component;
class SpriteAtlas;

// How the renderer colours a UI quad.
enum class UiDrawMode : uint8_t {
    // A rounded rectangle worked out per pixel: `local` is the pixel's offset from the shape's
    // centre in screen pixels, shape = (half width, half height, corner radius, edge softness),
    // extra = border colour, params = (border width, 1 for a hole: everything outside the shape).
    Shape,
    // Glyphs: `local` is the font atlas coordinate, extra = outline colour.
    Text,
    // A picture from a sprite atlas: `local` is the atlas coordinate; the colour tints it.
    Sprite,
};

struct UiVertex {
    Vec2 position;  // screen pixels, origin bottom left
    Vec2 local;
    Vec4 color;
    Vec4 shape;
    Vec4 extra;
    Vec2 params;
};

// One frame's UI as the renderer draws it: triangles (six vertices a quad) in hierarchy order, cut
// into batches that share a mode, an atlas and a clip rectangle. Built without GL (UiSystem), so
// tests read it; the list keeps its capacity from frame to frame.
class UiDrawList {
  public:
    struct Batch {
        UiDrawMode mode;
        const SpriteAtlas* atlas;  // Sprite mode only
        int clip;                  // index into Clips(), -1 for none
        uint32_t first;
        uint32_t count;
    };
    // The vertices each drawing component added, in the order they were drawn.
    struct Item {
        const Component* source;
        uint32_t first;
        uint32_t count;
    };

    void Clear(Vec2 screen);
    Vec2 Screen() const { return _screen; }

    // Corners in screen pixels and their local values, in the order bottom left, bottom right, top
    // right, top left.
    void AddQuad(UiDrawMode mode, const SpriteAtlas* atlas, const Vec2 (&corners)[4], const Vec2 (&local)[4],
                 Vec4 color, Vec4 shape = Vec4(0.0f), Vec4 extra = Vec4(0.0f), Vec2 params = Vec2(0.0f));

    // Quads added between these are the item's; the clip applies to quads added after SetClip.
    void BeginItem(const Component* source);
    void EndItem();
    void SetClip(int clip) { _clip = clip; }
    int AddClip(const UiRect& screenRect);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    const std::vector<Item>& Items() const { return _items; }
    const std::vector<UiRect>& Clips() const { return _clips; }

  private:
    Vec2 _screen{0.0f};
    std::vector<UiVertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<Item> _items;
    std::vector<UiRect> _clips;
    int _clip = -1;
};

}  // namespace engine
