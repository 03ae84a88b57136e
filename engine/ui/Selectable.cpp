/*
 * Keeps a widget's press state and turns it, together with the interactable switches, into a tint
 * and a sprite. Pointer events set two flags, and RefreshLook reads them through IsPressed to
 * choose the look. Switching off or disabling the widget goes through the same cancel, which
 * clears both flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // A press in progress ends here, so the widget does not look pressed when it is switched on
    // again.
    if (!interactable)
        OnPointerCancel();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = _targetGraphic.Get())
        return set;
    return Owner().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    _inside = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pressed = false;
}

void Selectable::OnPointerCancel() {
    _pressed = false;
    _inside = false;
}

void Selectable::OnDisable() {
    OnPointerCancel();
}

void Selectable::RefreshLook(bool groupsInteractable) {
    Graphic* target = TargetGraphic();
    if (!target)
        return;
    const bool disabled = !(_interactable && groupsInteractable);
    target->SetStateTint(disabled ? _disabledColor : IsPressed() ? _pressedColor : _normalColor);
    auto* image = dynamic_cast<Image*>(target);
    if (!image)
        return;
    const std::string& wanted = disabled && !_disabledSprite.empty()     ? _disabledSprite
                                : IsPressed() && !_pressedSprite.empty() ? _pressedSprite
                                                                         : std::string();
    if (!wanted.empty()) {
        // The Image's sprite is saved only on the first swap; going straight from pressed to
        // disabled would otherwise save the pressed sprite as the normal one.
        if (!_spriteSwapped) {
            _normalSprite = image->Sprite();
            _spriteSwapped = true;
        }
        image->SetSprite(wanted);
    } else if (_spriteSwapped) {
        image->SetSprite(_normalSprite);
        _spriteSwapped = false;
    }
}

}  // namespace engine
