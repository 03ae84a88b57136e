/*
 * Tells the type registry about the camera enums and components; the strings here are the names
 * content files are read by, so renaming one stops existing files that use it from matching.
 */
#include "engine/camera/RegisterCameraTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/camera/CameraDirector.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.RegisterEnum<FollowSpace>("FollowSpace",
                                       {{"World", FollowSpace::World}, {"Target", FollowSpace::Target}});
    registry.RegisterEnum<BlendCurve>("BlendCurve",
                                      {{"Linear", BlendCurve::Linear}, {"EaseInOut", BlendCurve::EaseInOut}});
    registry.RegisterComponent<VirtualCamera>("VirtualCamera");
    registry.RegisterComponent<CameraDirector>("CameraDirector");
}

}  // namespace engine
