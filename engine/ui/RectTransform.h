#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The rectangle of a UI element, laid out inside its parent's rectangle, in reference pixels of its
// canvas (y up).
//
// The anchors are two points in the parent's unit square (0, 0 bottom left; 1, 1 top right). Where
// an axis's anchors are equal the element has a fixed size on it (`_sizeDelta` is that size); where
// they differ the element stretches with the parent, and `_sizeDelta` is added to the anchors' span
// (0 fills it, -40 leaves 20 at each side). The pivot is a point of the element's own unit square:
// the element sits with its pivot at the anchors' reference point (the pivot's place between the two
// anchors) plus the anchored position, and scales and turns about it.
//
// The anchored position, the scale and the turn are the object's own transform (`position` x y,
// `scale` x y and `rotation` z of its object entry), so position, scale and rotation tweens move UI
// as they move anything else.
//
// Content fields: _anchorMin [0.5, 0.5], _anchorMax [0.5, 0.5], _pivot [0.5, 0.5],
// _sizeDelta [100, 100].
class RectTransform : public Component {
  public:
    static void Describe(TypeBuilder<RectTransform>& t);

    // Where the element goes in a parent rectangle: its pivot's point in the parent's space and its
    // size, before its own scale and turn.
    struct Placement {
        Vec2 pivotPosition;
        Vec2 size;
        // The element's own rectangle around its pivot.
        UiRect LocalRect(Vec2 pivot) const { return {-pivot * size, (Vec2(1.0f) - pivot) * size}; }
    };
    Placement Place(const UiRect& parent) const;

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 anchor) { _anchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(Vec2 pivot) { _pivot = pivot; }
    void SetSizeDelta(Vec2 size) { _sizeDelta = size; }

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Fills the parent with the given margins (left/bottom and right/top, reference pixels).
    void Stretch(Vec2 marginMin = Vec2(0.0f), Vec2 marginMax = Vec2(0.0f));
    // Sets the edges' distances from the anchors (min: left/bottom, max: right/top, as offsets).
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

  private:
    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{100.0f};
};

}  // namespace engine
