/*
 * Binds the filter's one content field, its target hole.
 */
#include "engine/ui/CutoutTouchFilter.h"

#include "engine/ui/CutoutOverlay.h"

namespace engine {

void CutoutTouchFilter::Describe(TypeBuilder<CutoutTouchFilter>& t) {
    t.Field("_target", &CutoutTouchFilter::_target);
}

}  // namespace engine
