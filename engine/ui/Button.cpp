/*
 * Runs the click listeners from code, doing nothing unless the button is interactable and live.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
    DescribeSelectable(t);
}

void Button::Click() {
    if (Interactable() && IsLive())
        _onClick.Invoke();
}

}  // namespace engine
