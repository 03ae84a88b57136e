#pragma once

namespace engine {
class TypeRegistry;
}

namespace Upright {

// Makes FollowTarget and CinemachineCameraLock (under those names) readable from content files.
void RegisterControllerTypes(engine::TypeRegistry& registry);

}  // namespace Upright
