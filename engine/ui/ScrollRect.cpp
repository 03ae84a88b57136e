/*
 * Moves a content element behind a viewport, by finger or on its own. Measure takes both
 * rectangles from the current layout into the viewport's space, the limits and speeds are worked
 * out there, and MoveContent converts the resulting move for the content's parent and tells the
 * listeners. While a finger drags, OnDrag places the content and OnLateUpdate only samples its
 * speed. OnEndDrag then sets `_settling`, and Settle glides or springs the content each frame
 * until it rests.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A speed below this (reference pixels a second) has ended.
constexpr float kRestSpeed = 1.0f;
// Closer than this to where the spring pulls, the content is there.
constexpr float kRestDistance = 0.01f;

// How far content pulled `beyond` past its end shows beyond it: a little less the further it goes,
// never more than a viewport.
float RubberBand(float beyond, float viewSize) {
    // Guards the division below. With a view of 400, a pull of 100 shows as about 48; the sign is
    // taken off for the formula and put back after it.
    if (viewSize <= 0.0f)
        return 0.0f;
    const float shown = (1.0f - 1.0f / (std::abs(beyond) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(shown, beyond);
}

// A critically damped spring from `current` towards `target` that reaches it in about `smoothTime`
// seconds without passing it; `velocity` carries over from frame to frame.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps an elasticity of zero from dividing by zero.
    const float omega = 2.0f / std::max(smoothTime, 1e-4f);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * dt;
    velocity = (velocity - omega * pull) * decay;
    float next = target + (change + pull) * decay;
    // True when the step would land past the target. The content is put on it and the speed
    // dropped, so there is no swing back.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    // The spring alone would only creep nearer. Snapping with speed zero is what lets Settle see
    // that the motion has ended.
    if (std::abs(next - target) < kRestDistance) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

// The upright box around a rectangle that may be turned or scaled. It starts from a real corner,
// not from zero, which would pull the origin into the box.
UiRect BoundsIn(const glm::mat3& toSpace, const UiRect& r) {
    const Vec2 corners[4] = {r.min, Vec2(r.max.x, r.min.y), r.max, Vec2(r.min.x, r.max.y)};
    UiRect bounds{Vec2(toSpace * Vec3(corners[0], 1.0f)), Vec2(toSpace * Vec3(corners[0], 1.0f))};
    for (const Vec2& c : corners) {
        const Vec2 p(toSpace * Vec3(c, 1.0f));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

// The normalised position of content in a view.
Vec2 PositionOf(const UiRect& view, const UiRect& content) {
    Vec2 position;
    for (int a = 0; a < 2; ++a) {
        // With a view from 0 to 400 and content 1000 long, spare is 600; content starting at -150
        // reads 150 / 600 = 0.25.
        const float spare = content.Size()[a] - view.Size()[a];
        // Nothing to scroll reads as the start: the top, the left end.
        position[a] = spare > 0.0f ? (view.min[a] - content.min[a]) / spare : (a == 1 ? 1.0f : 0.0f);
    }
    return position;
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("_content", &ScrollRect::_content);
    t.Field("_viewport", &ScrollRect::_viewport);
    t.Field("_horizontal", &ScrollRect::_horizontal);
    t.Field("_vertical", &ScrollRect::_vertical);
    t.Field("_movementType", &ScrollRect::_movementType);
    t.Field("_elasticity", &ScrollRect::_elasticity);
    t.Field("_inertia", &ScrollRect::_inertia);
    t.Field("_decelerationRate", &ScrollRect::_decelerationRate);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* set = _viewport.Get())
        return set;
    return Owner().GetComponent<RectTransform>();
}

// Gives nothing when the viewport, the content, the content's parent or the layout node of one of
// them is missing; callers then leave the content where it is.
std::optional<ScrollRect::Geometry> ScrollRect::Measure() {
    const RectTransform* viewport = Viewport();
    const RectTransform* content = _content.Get();
    if (!viewport || !content || !content->Owner().Parent())
        return std::nullopt;
    const UiLayout& layout = GetWorld().Service<UiSystem>().Layout();
    const UiNode* view = layout.Find(viewport->Owner());
    const UiNode* inner = layout.Find(content->Owner());
    const UiNode* parent = layout.Find(*content->Owner().Parent());
    if (!view || !inner || !parent)
        return std::nullopt;
    const glm::mat3 fromScreen = glm::inverse(view->toScreen);
    const glm::mat3 toParent = glm::inverse(parent->toScreen) * view->toScreen;
    Geometry g;
    g.view = view->rect;
    g.content = BoundsIn(fromScreen * inner->toScreen, inner->rect);
    g.pivot = content->Pivot();
    // Only the 2x2 part is kept, because a move is a difference and must not pick up the
    // translation between the spaces.
    g.viewToContentParent = glm::mat2(Vec2(toParent[0]), Vec2(toParent[1]));
    g.viewToScreen = view->toScreen;
    return g;
}

// The result is signed, positive meaning right or up, and zero on an axis that is within its ends
// after `move`.
Vec2 ScrollRect::OffsetToBounds(const Geometry& g, Vec2 move) {
    Vec2 offset(0.0f);
    for (int a = 0; a < 2; ++a) {
        float low = g.content.min[a] + move[a];
        float high = g.content.max[a] + move[a];
        // Content that fits has one place: where its pivot puts it in a content as large as the view.
        const float spare = g.view.Size()[a] - (high - low);
        // Content 300 long in a view of 400 with pivot 1 is treated as reaching 100 further down.
        // At 50 to 350 that makes -50 to 350, so the offset is 50 and its top meets the view's top
        // at 400.
        if (spare > 0.0f) {
            low -= spare * g.pivot[a];
            high += spare * (1.0f - g.pivot[a]);
        }
        if (low > g.view.min[a])
            offset[a] = g.view.min[a] - low;
        else if (high < g.view.max[a])
            offset[a] = g.view.max[a] - high;
    }
    return offset;
}

// `g` still describes the content before the move, so the position reported is worked out from the
// shifted rectangle. A zero move tells no one.
void ScrollRect::MoveContent(const Geometry& g, Vec2 move) {
    RectTransform* content = _content.Get();
    if (!content || move == Vec2(0.0f))
        return;
    content->SetAnchoredPosition(content->AnchoredPosition() + g.viewToContentParent * move);
    _onValueChanged.Invoke(PositionOf(g.view, {g.content.min + move, g.content.max + move}));
}

std::optional<Vec2> ScrollRect::NormalizedPosition() {
    const std::optional<Geometry> g = Measure();
    if (!g)
        return std::nullopt;
    return PositionOf(g->view, g->content);
}

std::optional<float> ScrollRect::VerticalNormalizedPosition() {
    const std::optional<Vec2> position = NormalizedPosition();
    return position ? std::optional<float>(position->y) : std::nullopt;
}

std::optional<float> ScrollRect::HorizontalNormalizedPosition() {
    const std::optional<Vec2> position = NormalizedPosition();
    return position ? std::optional<float>(position->x) : std::nullopt;
}

bool ScrollRect::SetVerticalNormalizedPosition(float position) {
    return SetNormalizedPosition(1, position);
}

bool ScrollRect::SetHorizontalNormalizedPosition(float position) {
    return SetNormalizedPosition(0, position);
}

// True means the view is laid out, even when the content fits and nothing moves.
bool ScrollRect::SetNormalizedPosition(int axis, float position) {
    const std::optional<Geometry> g = Measure();
    if (!g)
        return false;
    _velocity[axis] = 0.0f;
    const float spare = g->content.Size()[axis] - g->view.Size()[axis];
    // NaN is stopped here because std::clamp would let it through into the content's position.
    if (spare <= 0.0f || std::isnan(position))
        return true;
    Vec2 move(0.0f);
    move[axis] = g->view.min[axis] - std::clamp(position, 0.0f, 1.0f) * spare - g->content.min[axis];
    MoveContent(*g, move);
    // Otherwise a jump made during a drag would be read by OnLateUpdate as a burst of speed.
    _lastContent = g->content.min + move;
    return true;
}

void ScrollRect::SetVelocity(Vec2 velocity) {
    _velocity = velocity * Axes();
    // Without this flag OnLateUpdate returns before it reaches Settle, and the speed would have no
    // effect.
    _settling = true;
}

void ScrollRect::OnPotentialDrag(const PointerEvent&) {
    // A finger put on gliding content stops it, as on a phone.
    _velocity = Vec2(0.0f);
}

// One finger owns the drag; a second one is ignored until the first ends. If the view cannot be
// measured no drag starts, and OnDrag and OnEndDrag then do nothing.
void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (_dragging)
        return;
    const std::optional<Geometry> g = Measure();
    if (!g)
        return;
    _dragging = true;
    _dragFinger = event.fingerId;
    _velocity = Vec2(0.0f);
    // From where the finger went down: the content catches up with the finger as the drag begins.
    _dragStartPointer = Vec2(glm::inverse(g->viewToScreen) * Vec3(event.screen - event.delta, 1.0f));
    _dragStartContent = g->content.min;
    _lastContent = g->content.min;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!_dragging || event.fingerId != _dragFinger)
        return;
    const std::optional<Geometry> g = Measure();
    if (!g)
        return;
    const Vec2 pointer(glm::inverse(g->viewToScreen) * Vec3(event.screen, 1.0f));
    // Worked from the start of the drag, not from the last event, so the rubber band's resistance
    // does not build up from event to event.
    const Vec2 wanted = _dragStartContent + (pointer - _dragStartPointer) * Axes();
    Vec2 move = (wanted - g->content.min) * Axes();
    if (_movementType != ScrollMovement::Unrestricted) {
        const Vec2 offset = OffsetToBounds(*g, move) * Axes();
        for (int a = 0; a < 2; ++a) {
            if (offset[a] == 0.0f)
                continue;
            // The whole offset would put the content at its end; Elastic gives part of it back.
            // Pulled 100 past in a view of 400, the offset is -100 and the band about -48, so the
            // move is corrected by -52 and 48 stays visible.
            move[a] += _movementType == ScrollMovement::Clamped
                           ? offset[a]
                           : offset[a] - RubberBand(offset[a], g->view.Size()[a]);
        }
    }
    MoveContent(*g, move);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    if (!_dragging || event.fingerId != _dragFinger)
        return;
    _dragging = false;
    _dragFinger = -1;
    _settling = true;
}

void ScrollRect::OnLateUpdate() {
    if (!_dragging && !_settling)
        return;
    const float dt = float(GetWorld().GetTime().UnscaledDeltaTime());
    // Also protects the division by dt below.
    if (dt <= 0.0f)
        return;
    const std::optional<Geometry> g = Measure();
    if (!g)
        return;
    if (_dragging) {
        // The speed the content has when let go: the recent frames' moves, smoothed.
        const Vec2 frameVelocity = (g->content.min - _lastContent) / dt;
        // At 60 frames a second about a sixth of the new speed is blended in; a finger held still
        // lets the speed fade before release. The cap stops frames longer than 0.1 s from
        // overshooting the blend.
        _velocity = glm::mix(_velocity, frameVelocity, std::min(dt * 10.0f, 1.0f));
        _lastContent = g->content.min;
        return;
    }
    Settle(*g, dt);
}

void ScrollRect::Settle(const Geometry& g, float dt) {
    const Vec2 axes = Axes();
    const Vec2 offset =
        _movementType == ScrollMovement::Unrestricted ? Vec2(0.0f) : OffsetToBounds(g, Vec2(0.0f)) * axes;
    Vec2 move(0.0f);
    for (int a = 0; a < 2; ++a) {
        // A reference: the branches below, and SpringTowards through it, write straight into
        // `_velocity`.
        float& speed = _velocity[a];
        if (axes[a] == 0.0f) {
            // Tested before inertia, so content past its end returns even with inertia off. A
            // glide that crosses the end enters here on the next frame and hands its speed to the
            // spring.
            speed = 0.0f;
        } else if (_movementType == ScrollMovement::Elastic && offset[a] != 0.0f) {
            const float at = g.content.min[a];
            move[a] = SpringTowards(at, at + offset[a], speed, _elasticity, dt) - at;
        } else if (_inertia) {
            // The power makes the slowdown independent of frame rate: at 0.135, half a second
            // leaves about 37% of the speed and a full second 13.5%.
            speed *= std::pow(std::clamp(_decelerationRate, 0.0f, 1.0f), dt);
            if (std::abs(speed) < kRestSpeed)
                speed = 0.0f;
            move[a] = speed * dt;
        } else {
            speed = 0.0f;
        }
    }
    if (_movementType == ScrollMovement::Clamped) {
        // Checked with the move included, so a glide that would cross the end this frame stops on
        // it exactly.
        const Vec2 beyond = OffsetToBounds(g, move) * axes;
        for (int a = 0; a < 2; ++a) {
            if (beyond[a] != 0.0f) {
                move[a] += beyond[a];
                _velocity[a] = 0.0f;
            }
        }
    }
    MoveContent(g, move);
    _lastContent = g.content.min + move;
    // A small tolerance, since rounding can leave the content a hair off its end and the motion
    // would otherwise never finish.
    const bool inBounds = _movementType == ScrollMovement::Unrestricted ||
                          glm::length(OffsetToBounds(g, move) * axes) < kRestDistance;
    if (_velocity == Vec2(0.0f) && inBounds)
        _settling = false;
}

// Events still to come from the finger that was dragging are ignored afterwards, until a new drag
// begins.
void ScrollRect::OnDisable() {
    _dragging = false;
    _dragFinger = -1;
    _velocity = Vec2(0.0f);
}

}  // namespace engine
