#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum shown as a bar: the fill element spans its parent from the
// start up to the value, and across it wholly (the slider sets its anchors; its size delta still
// insets it), and the handle element sits at the value (its anchors along the direction). A value set from outside the range is held at its nearer end.
// A press or a drag on the slider sets the value from the pointer's place along the fill's parent
// (or the handle's, or the slider's own element); a bar that only shows progress (a loading bar) is
// made non-interactable, with _disabledColor white so that it keeps its colours.
//
// Content fields: those of every selectable (see Selectable), _minValue [0], _maxValue [1],
// _value [0], _wholeNumbers [false], _direction [LeftToRight] (LeftToRight, RightToLeft,
// BottomToTop, TopToBottom), _fillRect (ref to a RectTransform, [none]), _handleRect (ref to a
// RectTransform, [none]).
class Slider : public Selectable {
  public:
    static void Describe(TypeBuilder<Slider>& t);

    float Value() const { return _value; }
    // Holds the value in the range (a value that is not a number is ignored); the OnValueChanged
    // listeners run only when the value really changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // A range given the wrong way round is turned; the value is held inside the new range.
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    bool AcceptsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

  protected:
    void OnCreate() override;

  private:
    float Held(float value) const;
    void Show();
    void SetFromPointer(Vec2 screen);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Handle<RectTransform> _fillRect;
    Handle<RectTransform> _handleRect;
    UiEvent<float> _onValueChanged;
};

}  // namespace engine
