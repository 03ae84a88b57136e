/*
 * Uses a scan of the world's tutorials as the stop condition for a harness run of limited length.
 */
#include "app/TutorialPointer.h"

#include "game/ui/TutorialUI.h"

namespace Upright {
namespace {

bool PointerSettling(engine::World& world) {
    for (const TutorialUI* tutorial : world.FindComponents<TutorialUI>()) {
        const TutorialItemUI* item = tutorial->ShownItem();
        // A tutorial that shows no item counts as settled, as does a world without tutorials.
        if (item && item->IsSettling())
            return true;
    }
    return false;
}

}  // namespace

bool WaitForTutorialPointer(engine::Harness& harness, int maxFrames) {
    return harness.RunUntil([&] { return !PointerSettling(harness.GetWorld()); }, maxFrames);
}

}  // namespace Upright
