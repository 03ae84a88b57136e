#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Input;
class UiDrawList;
struct UiDrawContext;
struct UiNode;

// A pointer (a finger, or the mouse as finger 0) as the widget it is routed to sees it.
struct PointerEvent {
    int fingerId = 0;
    Vec2 screen{0.0f};         // pixels, origin bottom left
    Vec2 delta{0.0f};          // screen pixels moved since the last event of this pointer
    float canvasScale = 1.0f;  // screen pixels per reference pixel of the widget's canvas
};

// Base of the widgets that take pointers and keys. UiSystem routes each pointer, every frame before
// components update, to the widgets above the topmost raycast target under it:
//   - a press goes to the nearest widget above the hit that takes presses (AcceptsPress), if it is
//     interactable (its own switch and every canvas group above it); OnPointerDown;
//   - while held, OnPressInside tells it whether the pointer is still over it;
//   - the nearest widget above the hit that takes drags (AcceptsDrag) hears of the press at once
//     (OnPotentialDrag: a scroll view stops gliding); a pointer that moves further than a few
//     reference pixels starts a drag on it: the press is cancelled (OnPointerCancel) unless the
//     same widget takes both; OnBeginDrag, OnDrag on every move, OnEndDrag on release;
//   - the release gives OnPointerUp, then OnPointerClick when the pointer is still over the widget
//     and no drag took the press;
//   - a pointer whose widget is hidden or disabled meanwhile is cancelled.
// A widget focused by a click (an input field) receives the frame's keys and text in OnKeys until
// a press elsewhere takes the focus away.
class UiBehaviour : public Component {
  public:
    virtual bool AcceptsPress() const { return false; }
    virtual bool AcceptsDrag() const { return false; }
    virtual bool AcceptsFocus() const { return false; }
    // Its own switch; canvas groups above it may still make it non-interactable.
    virtual bool SelfInteractable() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPressInside(bool /*inside*/) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerCancel() {}
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    virtual void OnKeys(const Input&) {}

    // The look for the frame, given whether the groups above allow interaction; called before the
    // UI is drawn. Scale about the pivot that the widget's state adds (a pressed button shrinks).
    virtual void RefreshLook(bool /*groupsInteractable*/) {}
    virtual float StateScale() const { return 1.0f; }
    // While focused: the graphic after which it draws its own marks (an input field's caret after
    // its text), and the drawing of them.
    virtual const Graphic* FocusGraphic() const { return nullptr; }
    virtual void EmitFocusMarks(UiDrawList&, const UiNode& /*graphicNode*/, const UiDrawContext&) const {}
};

}  // namespace engine
