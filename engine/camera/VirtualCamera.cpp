/*
 * Computes where a camera stands and which way it turns, from its targets and its own transform.
 * Evaluate runs body, extensions and aim in that order over the shared _state, and each stage
 * builds on the one before. Compute runs it once a frame and writes the result to the transform,
 * which is also where the next damped step starts. Settled borrows the same path without keeping
 * its result. Setters refuse bad values, while values bound from content are repaired in OnCreate.
 */
#include "engine/camera/VirtualCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraFieldCheck.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/Damping.h"
#include "engine/core/DrawnPoses.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr const char* kVirtualCameraType = "VirtualCamera";
const Vec3 kWorldUp(0.0f, 1.0f, 0.0f);
const Vec3 kWorldForward(0.0f, 0.0f, 1.0f);

// The rotation whose Forward points along direction, with world up as upward as it can be. None for
// a direction too short to point anywhere.
bool LookRotation(const Vec3& direction, Quat& out) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is turned away too.
    if (!(length > 1e-5f))
        return false;
    const Vec3 forward = direction / length;
    // Looking straight up or down, world up gives no sideways axis; the world forward stands in.
    const Vec3 up = std::abs(glm::dot(forward, kWorldUp)) > 0.9999f ? kWorldForward : kWorldUp;
    // The left-handed form maps +z onto the direction, which is the Forward of this engine.
    out = glm::normalize(glm::quatLookAtLH(forward, up));
    return true;
}

}  // namespace

// These bind the fields themselves, not the setters, so a value from content goes unchecked until
// RepairFields runs.
void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Field("priority", &VirtualCamera::_priority);
    type.Field("follow", &VirtualCamera::_follow);
    type.Field("followOffset", &VirtualCamera::_followOffset);
    type.Field("followSpace", &VirtualCamera::_followSpace);
    type.Field("damping", &VirtualCamera::_damping);
    type.Field("lookAt", &VirtualCamera::_lookAt);
    type.Field("lookAtOffset", &VirtualCamera::_lookAtOffset);
    type.Field("aimDamping", &VirtualCamera::_aimDamping);
    type.Field("fieldOfView", &VirtualCamera::_fieldOfView);
    type.Field("blendIn", &VirtualCamera::_blendIn);
}

void VirtualCamera::SetFollowOffset(const Vec3& offset) {
    if (CameraFieldCheck::Finite(offset))
        _followOffset = offset;
    else
        Log::Warning(std::string(kVirtualCameraType) + " on '" + Owner().Name() +
                     "': a follow offset must be finite; kept");
}

// An enum can hold a number that names none of its values, for example after a cast, so the two
// known ones are tested explicitly.
void VirtualCamera::SetFollowSpace(FollowSpace space) {
    if (space == FollowSpace::World || space == FollowSpace::Target)
        _followSpace = space;
    else
        CameraFieldCheck::Warn(kVirtualCameraType, *this, "followSpace", static_cast<float>(space), "kept");
}

void VirtualCamera::SetDamping(const Vec3& seconds) {
    // All axes are checked before anything is stored: (1, -1, 2) warns about damping.y and leaves
    // the old vector whole.
    for (int axis = 0; axis < 3; ++axis) {
        if (!CameraFieldCheck::Seconds(seconds[axis])) {
            CameraFieldCheck::Warn(kVirtualCameraType, *this, std::string("damping.") + "xyz"[axis], seconds[axis],
                                   "kept");
            return;
        }
    }
    _damping = seconds;
}

void VirtualCamera::SetLookAtOffset(const Vec3& offset) {
    if (CameraFieldCheck::Finite(offset))
        _lookAtOffset = offset;
    else
        Log::Warning(std::string(kVirtualCameraType) + " on '" + Owner().Name() +
                     "': a look-at offset must be finite; kept");
}

void VirtualCamera::SetAimDamping(float seconds) {
    if (CameraFieldCheck::Seconds(seconds))
        _aimDamping = seconds;
    else
        CameraFieldCheck::Warn(kVirtualCameraType, *this, "aimDamping", seconds, "kept");
}

void VirtualCamera::SetFieldOfView(float degrees) {
    if (CameraFieldCheck::FieldOfView(degrees))
        _fieldOfView = degrees;
    else
        CameraFieldCheck::Warn(kVirtualCameraType, *this, "fieldOfView", degrees, "kept");
}

void VirtualCamera::SetBlendIn(float seconds) {
    // Negative values pass on purpose, since they select the director's own blend time; only NaN
    // and infinities are refused.
    if (std::isfinite(seconds))
        _blendIn = seconds;
    else
        CameraFieldCheck::Warn(kVirtualCameraType, *this, "blendIn", seconds, "kept");
}

void VirtualCamera::RepairFields() {
    // Warns before overwriting, so the message shows the bad value and not its replacement.
    auto repair = [&](const std::string& field, float& value, float fallback, const char* outcome,
                      bool valid) {
        if (valid)
            return;
        CameraFieldCheck::Warn(kVirtualCameraType, *this, field, value, outcome);
        value = fallback;
    };
    for (int axis = 0; axis < 3; ++axis)
        repair(std::string("damping.") + "xyz"[axis], _damping[axis], 0.0f, "using 0",
               CameraFieldCheck::Seconds(_damping[axis]));
    repair("aimDamping", _aimDamping, 0.0f, "using 0", CameraFieldCheck::Seconds(_aimDamping));
    repair("fieldOfView", _fieldOfView, 60.0f, "using 60", CameraFieldCheck::FieldOfView(_fieldOfView));
    repair("blendIn", _blendIn, -1.0f, "using -1", std::isfinite(_blendIn));
    if (_followSpace != FollowSpace::World && _followSpace != FollowSpace::Target) {
        CameraFieldCheck::Warn(kVirtualCameraType, *this, "followSpace", static_cast<float>(_followSpace), "using World");
        _followSpace = FollowSpace::World;
    }
}

CameraState VirtualCamera::PoseFromTransform() const {
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), _fieldOfView};
}

void VirtualCamera::OnCreate() {
    // Repair comes first because the pose copies the field of view.
    RepairFields();
    _state = PoseFromTransform();
}

void VirtualCamera::OnEnable() {
    // Both are set before the camera joins the system, so a director that picks it before its
    // first computation shows the transform's pose and not a state left from an earlier live
    // period.
    _snap = true;
    _state = PoseFromTransform();
    GetWorld().Service<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    GetWorld().Service<CameraSystem>().Remove(*this);
}

// Position and field of view are set anew each time, so an extension's change to the field of view
// does not pile up over frames. Aim receives the position as the extensions left it and has the
// last word on rotation.
void VirtualCamera::Evaluate(double deltaTime, bool rigid) {
    _state.position = Body(deltaTime, rigid);
    _state.fieldOfView = _fieldOfView;
    RunExtensions(deltaTime);
    _state.rotation = Aim(_state.position, deltaTime, rigid);
}

CameraState VirtualCamera::Settled() {
    // Evaluate works in _state, so the current state is saved and put back. The rigid flag makes
    // the zero time step harmless to body and aim, which jump straight to their goals; extensions
    // are called with a time of 0.
    const CameraState kept = _state;
    Evaluate(0.0, true);
    const CameraState settled = _state;
    _state = kept;
    return settled;
}

void VirtualCamera::Compute(double deltaTime) {
    Evaluate(deltaTime, _snap);
    // A snap lasts for one computation; damping applies again from the next.
    _snap = false;
    // Written only when changed: a round trip through a parent's space could creep by rounding.
    Transform& transform = GetTransform();
    if (_state.position != transform.Position())
        transform.SetPosition(_state.position);
    if (_state.rotation != transform.Rotation())
        transform.SetRotation(_state.rotation);
}

// Damping starts from the transform, not from _state, so a camera moved by other code continues
// from its new place.
Vec3 VirtualCamera::Body(double deltaTime, bool rigid) const {
    const Vec3 current = GetTransform().Position();
    const SceneObject* target = _follow.Get();
    if (!target)
        return current;
    // The target as the frame shows it: a camera that followed its transform would jitter against
    // a body shown between its fixed steps.
    const DrawnPoses& drawn = GetWorld().Service<DrawnPoses>();
    const Transform& t = target->GetTransform();
    // In Target space, an offset of (0, 0, -5) with the target turned 90 degrees about +y becomes
    // (-5, 0, 0), which stays behind it.
    const Vec3 offset = _followSpace == FollowSpace::Target ? drawn.Rotation(t) * _followOffset : _followOffset;
    const Vec3 desired = drawn.Position(t) + offset;
    if (rigid)
        return desired;
    Vec3 position;
    // Each axis closes its own share of the gap: with a damping of 1 second and a frame of 0.5,
    // the share is 0.9, so a gap of 10 shrinks to 1.
    for (int axis = 0; axis < 3; ++axis)
        position[axis] =
            current[axis] + (desired[axis] - current[axis]) * DampingShare(_damping[axis], deltaTime);
    return position;
}

Quat VirtualCamera::Aim(const Vec3& position, double deltaTime, bool rigid) const {
    const Quat current = GetTransform().Rotation();
    const SceneObject* target = _lookAt.Get();
    Quat desired;
    // Without a target, or with the camera practically on the aimed point, there is no direction
    // to turn to and the rotation stays. The order matters: desired is filled only when
    // LookRotation succeeds.
    if (!target ||
        !LookRotation(GetWorld().Service<DrawnPoses>().Position(target->GetTransform()) + _lookAtOffset - position,
                      desired))
        return current;
    if (rigid)
        return desired;
    return glm::normalize(glm::slerp(current, desired, DampingShare(_aimDamping, deltaTime)));
}

void VirtualCamera::RunExtensions(double deltaTime) {
    // Handles: an extension may destroy or disable another (or this camera) from its hook.
    std::vector<Handle<CameraExtension>> extensions;
    for (CameraExtension* extension : Owner().GetComponents<CameraExtension>())
        extensions.emplace_back(extension);
    // Liveness is tested right before each call, so an extension switched off by an earlier one is
    // skipped. They share one state, so later ones see earlier changes.
    for (auto& handle : extensions)
        if (CameraExtension* extension = handle.Get(); extension && extension->IsLive())
            extension->AfterBody(*this, _state, deltaTime);
}

}  // namespace engine
