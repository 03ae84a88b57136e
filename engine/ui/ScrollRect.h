#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovement {
    Elastic,       // the content can be pulled past its ends and springs back when let go
    Clamped,       // the content stops at its ends
    Unrestricted,  // the content goes wherever it is dragged
};

// A scroll view: a viewport (usually masked with a RectMask) through which a larger content element
// (a direct child of the viewport: a grid of shop cells, pivot at its top) is dragged. Let go, the
// content glides on with the speed it had and slows down (inertia); pulled past its ends it
// resists more the further it goes and springs back. A press on the moving content stops it; a drag
// that starts on a button inside takes the touch from the button, so scrolling a list of buttons
// clicks none of them. The motion runs on real time, so it does not stop when game time does.
//
// The position is normalised per axis: vertically 1 is the top of the content in view and 0 its
// bottom; horizontally 0 is its left end and 1 its right end. Content that fits the viewport has
// nothing to scroll and stays where its pivot puts it.
//
// Content fields: _content (ref to a RectTransform, [none]), _viewport (ref to a RectTransform,
// [the scroll view's own element]), _horizontal [false], _vertical [true], _movementType [Elastic]
// (Elastic, Clamped, Unrestricted), _elasticity [0.1] (seconds the spring takes back, about),
// _inertia [true], _decelerationRate [0.135] (the share of its speed a glide keeps after a second).
class ScrollRect : public UiBehaviour {
  public:
    static void Describe(TypeBuilder<ScrollRect>& t);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    void SetAxes(bool horizontal, bool vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }
    ScrollMovement MovementType() const { return _movementType; }
    void SetMovementType(ScrollMovement type) { _movementType = type; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    void SetElasticity(float seconds) { _elasticity = seconds; }

    // None while the scroll view is not laid out (hidden, not under a canvas).
    std::optional<Vec2> NormalizedPosition();
    std::optional<float> VerticalNormalizedPosition();
    std::optional<float> HorizontalNormalizedPosition();
    // Puts the content at once where the position says (held in 0..1) and stops its motion on that
    // axis; false while not laid out.
    bool SetVerticalNormalizedPosition(float position);
    bool SetHorizontalNormalizedPosition(float position);

    // Reference pixels per second of the viewport, the content's glide.
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity);
    void StopMovement() { _velocity = Vec2(0.0f); }
    bool IsDragging() const { return _dragging; }
    // The normalised position after every move.
    UiEvent<Vec2>& OnValueChanged() { return _onValueChanged; }

    bool AcceptsDrag() const override { return true; }
    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

  protected:
    void OnLateUpdate() override;
    void OnDisable() override;

  private:
    // The viewport and the content as laid out now, in the viewport's own space.
    struct Geometry {
        UiRect view;
        UiRect content;
        Vec2 pivot;                       // the content's
        glm::mat2 viewToContentParent;    // moves in the viewport's space to moves of the content
        glm::mat3 viewToScreen;
    };
    std::optional<Geometry> Measure();
    Vec2 Axes() const { return Vec2(_horizontal ? 1.0f : 0.0f, _vertical ? 1.0f : 0.0f); }
    // How far the content must move to be back within its ends.
    static Vec2 OffsetToBounds(const Geometry& g, Vec2 move);
    void MoveContent(const Geometry& g, Vec2 move);
    bool SetNormalizedPosition(int axis, float position);
    void Settle(const Geometry& g, float dt);

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    ScrollMovement _movementType = ScrollMovement::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    Vec2 _velocity{0.0f};
    bool _dragging = false;
    bool _settling = false;     // moving on its own: gliding or springing back
    Vec2 _dragStartPointer{0.0f};  // in the viewport's space
    Vec2 _dragStartContent{0.0f};  // the content's min corner in the viewport's space
    Vec2 _lastContent{0.0f};       // where the content's min corner was at the last frame's end
    int _dragFinger = -1;
    UiEvent<Vec2> _onValueChanged;
};

}  // namespace engine
