/*
 * Binds the content names of a canvas group's three settings to its members.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("_alpha", &CanvasGroup::_alpha);
    t.Field("_interactable", &CanvasGroup::_interactable);
    t.Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

}  // namespace engine
