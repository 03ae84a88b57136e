#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A button: a press, then a release over it, is a click; the click runs the OnClick listeners.
// Click() runs them as a tap would (scripts and tests), when the button is interactable.
//
// Content fields: those of every selectable (see Selectable).
class Button : public Selectable {
  public:
    static void Describe(TypeBuilder<Button>& t);

    UiEvent<>& OnClick() { return _onClick; }
    void Click();

    void OnPointerClick(const PointerEvent&) override { _onClick.Invoke(); }

  private:
    UiEvent<> _onClick;
};

}  // namespace engine
