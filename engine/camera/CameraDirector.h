#pragma once

#include "engine/camera/BlendCurve.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class VirtualCamera;
template <class T>
class TypeBuilder;

// Sits on the main camera and shows one virtual camera at a time: its output is its own transform's
// world position and rotation, and FieldOfView(). Each frame, after the virtual cameras have been
// computed (see CameraSystem), it takes the camera to show: the live one of highest priority, and
// among equals the one that went live most recently.
//
// When that camera changes, the director blends from the pose it showed last to the new camera's
// state over the new camera's blendIn time (or, when that is negative, the director's blendTime),
// along blendCurve: position and field of view along a line, rotation along the shorter arc. The
// target keeps moving during the blend, which ends on it exactly. The blend advances by the frame's
// time already in the frame of the change. A change during a blend starts a new one from the pose
// shown mid-way. A blend time of 0 cuts. The very first camera a director shows is cut to. With no
// live camera the director holds its last pose; a camera that appears after such a gap is blended
// to from that pose.
class CameraDirector : public Component {
  public:
    // Content fields: blendTime, blendCurve.
    static void Describe(TypeBuilder<CameraDirector>& type);

    // Seconds; 0 or more. Default 0.5.
    float BlendTime() const { return _blendTime; }
    void SetBlendTime(float seconds);
    BlendCurve Curve() const { return _blendCurve; }
    void SetCurve(BlendCurve curve);

    // The camera shown (or being blended to), or none before the first one.
    VirtualCamera* ActiveCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }
    // The next frame shows the camera to show as it is: a change of camera then is a cut, and a blend
    // under way ends. For a change the player must not watch travel, such as a new level.
    void Cut() { _cutPending = true; }
    // The pose and field of view shown in the last frame.
    const CameraState& Output() const { return _output; }
    float FieldOfView() const { return _output.fieldOfView; }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraSystem;

    void Show(VirtualCamera* camera, double deltaTime);
    void BeginBlend(VirtualCamera& camera);
    float BlendWeight(double deltaTime);
    void WritePose();

    float _blendTime = 0.5f;
    BlendCurve _blendCurve = BlendCurve::EaseInOut;

    Handle<VirtualCamera> _active;
    bool _hasShown = false;
    bool _blending = false;
    bool _cutPending = false;
    CameraState _blendFrom;
    double _blendDuration = 0.0;
    double _blendElapsed = 0.0;
    CameraState _output;
};

}  // namespace engine
