/*
 * Keeps an on or off state and shows it by enabling one graphic and disabling the other, either of
 * which may be unset. SetIsOn ignores an unchanged state, and otherwise updates the graphics
 * before it calls the listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    DescribeSelectable(t);
    t.Field("_isOn", &Toggle::_isOn);
    t.Field("_onGraphic", &Toggle::_onGraphic);
    t.Field("_offGraphic", &Toggle::_offGraphic);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn)
        return;
    SetIsOnWithoutNotify(on);
    _onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowState();
}

void Toggle::SetOnGraphic(Graphic* graphic) {
    _onGraphic = graphic;
    ShowState();
}

void Toggle::SetOffGraphic(Graphic* graphic) {
    _offGraphic = graphic;
    ShowState();
}

void Toggle::ShowState() const {
    if (Graphic* on = _onGraphic.Get())
        on->SetEnabled(_isOn);
    if (Graphic* off = _offGraphic.Get())
        off->SetEnabled(!_isOn);
}

}  // namespace engine
