#pragma once

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/camera/FollowSpace.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;
template <class T>
class TypeBuilder;

// A viewpoint a CameraDirector can show. While live it is computed once per frame (see CameraSystem):
//
//   body   With a follow target, the position is the target's position plus the follow offset (along
//          world axes, or along the target's own axes with FollowSpace::Target), approached on each
//          world axis with that axis's damping. Without one, it is where the camera's transform is.
//   after  Every live CameraExtension on the camera's object may change the state (AfterBody).
//   aim    With a look-at target, the camera turns its Forward (+z) towards the target's position plus
//          the look-at offset, keeping world up upward, approached with the aim damping. Without one,
//          the rotation is the transform's.
//
// Targets are read where the frame shows them (DrawnPoses), which is their transform's pose unless
// the world draws its bodies between fixed steps.
//
// The result is written to the camera's own transform (world position and rotation) and kept as
// State(). The first computation after the camera goes live ignores damping: a camera that is
// switched on is where it belongs at once, and the director's blend hides the jump.
//
// Damping times are the seconds in which 99% of a sudden gap is closed (see Damping.h); 0 is rigid.
// Values set from content are checked when the camera is created; a bad one is replaced by its
// default with a warning. Setters refuse a bad value with a warning and keep the old one.
class VirtualCamera : public Component {
  public:
    // Content fields: priority, follow, followOffset, followSpace, damping, lookAt, lookAtOffset,
    // aimDamping, fieldOfView, blendIn.
    static void Describe(TypeBuilder<VirtualCamera>& type);

    // Among live cameras the director shows the one of highest priority. Default 10.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    SceneObject* Follow() const { return _follow.Get(); }
    void SetFollow(SceneObject* target) { _follow = target; }
    const Vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const Vec3& offset);
    FollowSpace GetFollowSpace() const { return _followSpace; }
    void SetFollowSpace(FollowSpace space);
    // Seconds per world axis. Default 0 (rigid).
    const Vec3& Damping() const { return _damping; }
    void SetDamping(const Vec3& seconds);

    SceneObject* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(SceneObject* target) { _lookAt = target; }
    const Vec3& LookAtOffset() const { return _lookAtOffset; }
    void SetLookAtOffset(const Vec3& offset);
    // Seconds. Default 0 (rigid).
    float AimDamping() const { return _aimDamping; }
    void SetAimDamping(float seconds);

    // Vertical field of view in degrees, above 0 and below 180. Default 60.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Seconds the director blends when it switches to this camera; negative (the default, -1) uses
    // the director's own blend time.
    float BlendIn() const { return _blendIn; }
    void SetBlendIn(float seconds);

    // The next computation ignores damping, as the first one after going live does: the camera is
    // where it belongs at once when its target jumps (a bottle put back at the start).
    void Snap() { _snap = true; }

    // The state of the last computation; before the first one, the transform's pose.
    const CameraState& State() const { return _state; }
    // Where the camera comes to rest while its targets keep still: the computation without damping,
    // extensions included. Moves nothing; a framing can be judged without waiting for the camera.
    CameraState Settled();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraSystem;

    // One frame's computation; deltaTime is the frame's game time.
    void Compute(double deltaTime);
    // The stages into _state; with `rigid`, without damping.
    void Evaluate(double deltaTime, bool rigid);
    Vec3 Body(double deltaTime, bool rigid) const;
    Quat Aim(const Vec3& position, double deltaTime, bool rigid) const;
    void RunExtensions(double deltaTime);
    void RepairFields();
    CameraState PoseFromTransform() const;

    int _priority = 10;
    Handle<SceneObject> _follow;
    Vec3 _followOffset{0.0f};
    FollowSpace _followSpace = FollowSpace::World;
    Vec3 _damping{0.0f};
    Handle<SceneObject> _lookAt;
    Vec3 _lookAtOffset{0.0f};
    float _aimDamping = 0.0f;
    float _fieldOfView = 60.0f;
    float _blendIn = -1.0f;

    CameraState _state;
    bool _snap = true;
    // Order of going live, stamped by the camera system; later cameras win priority ties.
    uint64_t _liveOrder = 0;
};

}  // namespace engine
