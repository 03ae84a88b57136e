/*
 * Holds a number in a range and shows it by moving the anchors of a fill and a handle. The setters
 * change the value through SetValueWithoutNotify, which holds it in the range and calls Show;
 * SetValue adds the call to the listeners. The pointer takes the opposite path: a press or a drag
 * becomes a fraction along the bar, and then a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

int AxisOf(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace

void Slider::Describe(TypeBuilder<Slider>& t) {
    DescribeSelectable(t);
    t.Field("_minValue", &Slider::_minValue);
    t.Field("_maxValue", &Slider::_maxValue);
    t.Field("_value", &Slider::_value);
    t.Field("_wholeNumbers", &Slider::_wholeNumbers);
    t.Field("_direction", &Slider::_direction);
    t.Field("_fillRect", &Slider::_fillRect);
    t.Field("_handleRect", &Slider::_handleRect);
}

void Slider::OnCreate() {
    // std::clamp in Held needs a minimum no larger than the maximum, and content may give them the
    // wrong way round.
    if (_minValue > _maxValue)
        std::swap(_minValue, _maxValue);
    SetValueWithoutNotify(_value);
}

float Slider::Held(float value) const {
    value = std::clamp(value, _minValue, _maxValue);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    // The comparison uses the value after holding: on a range of 0 to 1 standing at 1, setting 5
    // gives 1 again and no listener runs.
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before)
        _onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // Clamping would let NaN through, so the old value stays; the elements are still brought up to
    // date.
    if (!std::isnan(value))
        _value = Held(value);
    Show();
}

float Slider::NormalizedValue() const {
    const float span = _maxValue - _minValue;
    return span > 0.0f ? (_value - _minValue) / span : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_minValue + std::clamp(normalized, 0.0f, 1.0f) * (_maxValue - _minValue));
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = std::min(minValue, maxValue);
    _maxValue = std::max(minValue, maxValue);
    // Setting the same value again holds it in the new range, and notifies if that moves it.
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetDirection(SliderDirection direction) {
    const bool turned = AxisOf(direction) != AxisOf(_direction);
    _direction = direction;
    // Across the new direction the handle sits in the middle; Show spans the fill across.
    if (RectTransform* handle = _handleRect.Get(); handle && turned) {
        // The old direction left the handle's anchors at the value on this axis, so they go back
        // to the middle.
        const int across = 1 - AxisOf(direction);
        Vec2 low = handle->AnchorMin(), high = handle->AnchorMax();
        low[across] = high[across] = 0.5f;
        handle->SetAnchors(low, high);
    }
    Show();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    Show();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    Show();
}

// The fill and the handle follow the value through their anchors, so they stay right whatever size
// the layout gives the slider.
void Slider::Show() {
    const int axis = AxisOf(_direction);
    const float n = NormalizedValue();
    const bool reversed = Reversed(_direction);
    if (RectTransform* fill = _fillRect.Get()) {
        Vec2 low(0.0f), high(1.0f);
        // With a reversed direction and n at 0.25, the fill spans 0.75 to 1 and the handle sits at
        // 0.75.
        low[axis] = reversed ? 1.0f - n : 0.0f;
        high[axis] = reversed ? 1.0f : n;
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vec2 low = handle->AnchorMin(), high = handle->AnchorMax();
        low[axis] = high[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(low, high);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.screen);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event.screen);
}

void Slider::SetFromPointer(Vec2 screen) {
    // The anchors set in Show are fractions of the parent's rectangle, so the pointer is measured
    // against a parent too, the fill's before the handle's.
    const SceneObject* area = &Owner();
    if (const RectTransform* fill = _fillRect.Get(); fill && fill->Owner().Parent())
        area = fill->Owner().Parent();
    else if (const RectTransform* handle = _handleRect.Get(); handle && handle->Owner().Parent())
        area = handle->Owner().Parent();
    const UiNode* node = GetWorld().Service<UiSystem>().Layout().Find(*area);
    if (!node)
        return;
    const int axis = AxisOf(_direction);
    const float length = node->rect.Size()[axis];
    if (length <= 0.0f)
        return;
    // For a rectangle that starts at 100 and is 200 long, a pointer at 150 gives 0.25, or 0.75
    // when reversed. SetNormalizedValue clamps places beyond the ends.
    const float along = (UiLayout::ToLocal(*node, screen)[axis] - node->rect.min[axis]) / length;
    SetNormalizedValue(Reversed(_direction) ? 1.0f - along : along);
}

}  // namespace engine
