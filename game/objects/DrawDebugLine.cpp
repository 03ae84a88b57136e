/*
 * Builds both segments afresh from the transform on each call; rotation plays no part. At (2, 3,
 * 0) the red line ends at (102, 3, 0).
 */
#include "game/objects/DrawDebugLine.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Upright {

std::array<DrawDebugLine::Line, 2> DrawDebugLine::Lines() const {
    const engine::Vec3 along(kLength, 0.0f, 0.0f);
    const engine::Vec3 position = GetTransform().Position();
    return {Line{position, position + along, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f)},
            Line{engine::Vec3(0.0f), along, engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f)}};
}

}  // namespace Upright
