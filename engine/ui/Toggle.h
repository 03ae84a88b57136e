#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A switch: a click (as a button's) turns it on or off and runs the OnValueChanged listeners with
// the new state. Its two looks are graphics it shows and hides: the mark shown while on (a tick, a
// lit icon) and, if set, the one shown while off; the widget's own graphic takes the pressed and
// disabled looks as any selectable's.
//
// Content fields: those of every selectable (see Selectable), _isOn [true], _onGraphic (ref to a
// graphic, [none]), _offGraphic (ref to a graphic, [none]).
class Toggle : public Selectable {
  public:
    static void Describe(TypeBuilder<Toggle>& t);

    bool IsOn() const { return _isOn; }
    // Changes the state; the listeners run only when it really changes.
    void SetIsOn(bool on);
    // For code that mirrors a stored setting into the switch: no listener runs.
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void SetOnGraphic(Graphic* graphic);
    void SetOffGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEvent&) override { SetIsOn(!_isOn); }

  protected:
    void OnCreate() override { ShowState(); }

  private:
    void ShowState() const;

    bool _isOn = true;
    Handle<Graphic> _onGraphic;
    Handle<Graphic> _offGraphic;
    UiEvent<bool> _onValueChanged;
};

}  // namespace engine
