#pragma once

namespace engine {

class TypeRegistry;

// Makes VirtualCamera and CameraDirector (under those names) and the FollowSpace and BlendCurve enums
// (by value names) readable from content files.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
