#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"

namespace engine {

// A box a designer marks as ground, in its surface object's space: its top is walked on.
struct WalkableArea {
    Vec3 center{0.0f};
    Vec3 size{1.0f, 0.1f, 1.0f};

    static void Describe(TypeBuilder<WalkableArea>& t) {
        t.Field("center", &WalkableArea::center);
        t.Field("size", &WalkableArea::size);
    }
};

}  // namespace engine
