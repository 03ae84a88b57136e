#include "game/objects/DrawDebugLine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Upright {

namespace {

std::string Text(const engine::Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

std::array<DrawDebugLine::Line, 2> DrawDebugLine::Lines() const {
    const engine::Vec3 along(kLength, 0.0f, 0.0f);
    const engine::Vec3 position = GetTransform().Position();
    return {Line{position, position + along, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f)},
            Line{engine::Vec3(0.0f), along, engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f)}};
}

void DrawDebugLine::OnStart() {
    const auto lines = Lines();
    engine::Log::Info("DrawDebugLine '" + Owner().Name() + "': red " + Text(lines[0].from) + " to " +
                      Text(lines[0].to) + ", blue " + Text(lines[1].from) + " to " + Text(lines[1].to));
}

}  // namespace Upright
