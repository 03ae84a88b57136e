#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class CutoutHole;

// A darkened panel with a hole: it fills its rectangle with its colour except inside the first
// active CutoutHole that belongs to it (one naming it, or one below it in the hierarchy). The hole
// follows its own element, so moving or scaling that element (a tween) animates the hole. Touches
// on the panel are swallowed like those on any image, and those in the hole reach what shows
// through it. A CutoutTouchFilter on the panel's object (or on a screen-wide object of its own)
// decides instead: touches pass only inside the filter's target hole, and none while it has none
// (while the hole settles onto its next control).
//
// Content fields: _color [0, 0, 0, 0.7], _raycastTarget [true].
class CutoutOverlay : public Graphic {
  public:
    static void Describe(TypeBuilder<CutoutOverlay>& t);

    CutoutOverlay() : Graphic(true) { SetColor(Vec4(0.0f, 0.0f, 0.0f, 0.7f)); }

    void Emit(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const override;
};

// The hole of a CutoutOverlay: its element's rectangle on screen (an axis-aligned box: turning is not
// followed), with rounded corners.
//
// Content fields: _overlay (ref [the nearest CutoutOverlay above]), _cornerRadius [16],
// _softness [2] (reference pixels of blur at the hole's edge).
class CutoutHole : public Component {
  public:
    static void Describe(TypeBuilder<CutoutHole>& t);

    CutoutOverlay* Overlay() const;
    void SetOverlay(CutoutOverlay* overlay) { _overlay = overlay; }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    float Softness() const { return _softness; }

  private:
    Handle<CutoutOverlay> _overlay;
    float _cornerRadius = 16.0f;
    float _softness = 2.0f;
};

}  // namespace engine
