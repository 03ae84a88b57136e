/*
 * Gathers the quads of one frame into a flat vertex run, extending the last batch while mode,
 * atlas and clip stay the same, so drawing order is kept.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear(Vec2 screen) {
    _screen = screen;
    _vertices.clear();
    _batches.clear();
    _items.clear();
    _clips.clear();
    _clip = -1;
}

void UiDrawList::AddQuad(UiDrawMode mode, const SpriteAtlas* atlas, const Vec2 (&corners)[4],
                         const Vec2 (&local)[4], Vec4 color, Vec4 shape, Vec4 extra, Vec2 params) {
    const uint32_t first = uint32_t(_vertices.size());
    // The two triangles share the diagonal from corner 0 to corner 2; without an index buffer a
    // quad is six full vertices.
    for (int i : {0, 1, 2, 0, 2, 3})
        _vertices.push_back({corners[i], local[i], color, shape, extra, params});
    if (!_batches.empty()) {
        Batch& last = _batches.back();
        if (last.mode == mode && last.atlas == atlas && last.clip == _clip &&
            last.first + last.count == first) {
            last.count += 6;
            return;
        }
    }
    _batches.push_back({mode, atlas, _clip, first, 6});
}

void UiDrawList::BeginItem(const Component* source) {
    _items.push_back({source, uint32_t(_vertices.size()), 0});
}

void UiDrawList::EndItem() {
    // Closes the last item begun, so items must follow one another and not nest.
    if (!_items.empty())
        _items.back().count = uint32_t(_vertices.size()) - _items.back().first;
}

int UiDrawList::AddClip(const UiRect& screenRect) {
    _clips.push_back(screenRect);
    return int(_clips.size()) - 1;
}

}  // namespace engine
