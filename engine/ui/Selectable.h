#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// A widget with looks for its states: normal, pressed (held with the pointer over it) and disabled
// (not interactable, by its own switch or a canvas group above). The look tints the target graphic
// (the object's own graphic when none is set), may swap an Image's sprite, and scales the widget
// about its pivot while pressed.
//
// Content fields (every selectable): _interactable [true], _targetGraphic (ref, [own graphic]),
// _normalColor [white], _pressedColor [0.78, 0.78, 0.78, 1], _disabledColor [0.6, 0.6, 0.6, 0.5],
// _pressedSprite [""], _disabledSprite [""] (sprite keys for an Image target), _pressedScale [1].
class Selectable : public UiBehaviour {
  public:
    template <class T>
    static void DescribeSelectable(TypeBuilder<T>& t) {
        t.Field("_interactable", &Selectable::_interactable);
        t.Field("_targetGraphic", &Selectable::_targetGraphic);
        t.Field("_normalColor", &Selectable::_normalColor);
        t.Field("_pressedColor", &Selectable::_pressedColor);
        t.Field("_disabledColor", &Selectable::_disabledColor);
        t.Field("_pressedSprite", &Selectable::_pressedSprite);
        t.Field("_disabledSprite", &Selectable::_disabledSprite);
        t.Field("_pressedScale", &Selectable::_pressedScale);
    }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed && _inside; }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    void SetColors(Vec4 normal, Vec4 pressed, Vec4 disabled) {
        _normalColor = normal;
        _pressedColor = pressed;
        _disabledColor = disabled;
    }
    void SetPressedScale(float scale) { _pressedScale = scale; }

    bool AcceptsPress() const override { return true; }
    bool SelfInteractable() const override { return _interactable; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPressInside(bool inside) override { _inside = inside; }
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerCancel() override;
    void RefreshLook(bool groupsInteractable) override;
    float StateScale() const override { return IsPressed() ? _pressedScale : 1.0f; }

  protected:
    void OnDisable() override;

  private:
    bool _interactable = true;
    Handle<Graphic> _targetGraphic;
    Vec4 _normalColor{1.0f};
    Vec4 _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 _disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    std::string _pressedSprite;
    std::string _disabledSprite;
    float _pressedScale = 1.0f;

    bool _pressed = false;
    bool _inside = false;
    std::string _normalSprite;  // the Image's own sprite, while another is shown
    bool _spriteSwapped = false;
};

}  // namespace engine
