/*
 * Turns the virtual camera passed to Show into the pose written to the director's own transform. A
 * change of camera goes through BeginBlend, which stores the last output as the starting pose;
 * BlendWeight then advances the clock, and the result is mixed and written. Enabling and disabling
 * add the director to the world's CameraSystem and remove it.
 */
#include "engine/camera/CameraDirector.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/camera/CameraFieldCheck.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr const char* kType = "CameraDirector";

bool KnownCurve(BlendCurve curve) {
    return curve == BlendCurve::Linear || curve == BlendCurve::EaseInOut;
}

}  // namespace

void CameraDirector::Describe(TypeBuilder<CameraDirector>& type) {
    type.Field("blendTime", &CameraDirector::_blendTime);
    type.Field("blendCurve", &CameraDirector::_blendCurve);
}

void CameraDirector::SetBlendTime(float seconds) {
    if (CameraFieldCheck::Seconds(seconds))
        _blendTime = seconds;
    else
        CameraFieldCheck::Warn(kType, *this, "blendTime", seconds, "kept");
}

// The curve is read every frame, so a change also reshapes a blend under way.
void CameraDirector::SetCurve(BlendCurve curve) {
    if (KnownCurve(curve))
        _blendCurve = curve;
    else
        CameraFieldCheck::Warn(kType, *this, "blendCurve", static_cast<float>(curve), "kept");
}

// Field values can arrive without passing through the setters, so they are checked again here and
// replaced by defaults when out of range.
void CameraDirector::OnCreate() {
    if (!CameraFieldCheck::Seconds(_blendTime)) {
        CameraFieldCheck::Warn(kType, *this, "blendTime", _blendTime, "using 0.5");
        _blendTime = 0.5f;
    }
    if (!KnownCurve(_blendCurve)) {
        CameraFieldCheck::Warn(kType, *this, "blendCurve", static_cast<float>(_blendCurve),
                               "using EaseInOut");
        _blendCurve = BlendCurve::EaseInOut;
    }
    const Transform& transform = GetTransform();
    _output = {transform.Position(), transform.Rotation(), _output.fieldOfView};
}

void CameraDirector::OnEnable() {
    GetWorld().Service<CameraSystem>().Add(*this);
}

void CameraDirector::OnDisable() {
    GetWorld().Service<CameraSystem>().Remove(*this);
}

void CameraDirector::Show(VirtualCamera* camera, double deltaTime) {
    if (!camera) {
        // Hold the last pose; whatever comes next is blended to from here.
        _active.Reset();
        _blending = false;
        _cutPending = false;
        return;
    }
    if (camera != _active.Get())
        BeginBlend(*camera);
    // Comes after BeginBlend, so a cut cancels a blend that has just begun as well as an older
    // one.
    if (_cutPending)
        _blending = false;
    _cutPending = false;
    // Has to run before _blending is read below: it clears the flag when time is up, and the
    // camera's exact state is then shown.
    const float weight = BlendWeight(deltaTime);
    _output = _blending ? CameraState::Interpolate(_blendFrom, camera->State(), weight) : camera->State();
    WritePose();
}

void CameraDirector::BeginBlend(VirtualCamera& camera) {
    _active = &camera;
    const float seconds = camera.BlendIn() >= 0.0f ? camera.BlendIn() : _blendTime;
    _blending = _hasShown && seconds > 0.0f;
    _hasShown = true;
    _blendFrom = _output;
    // Copied, so a later SetBlendTime affects only blends that start after it.
    _blendDuration = seconds;
    _blendElapsed = 0.0;
}

// With a 0.5 s blend, a first frame of 0.1 s gives a share of 0.2, which EaseInOut turns into
// 0.104.
float CameraDirector::BlendWeight(double deltaTime) {
    if (!_blending)
        return 1.0f;
    _blendElapsed += deltaTime;
    if (_blendElapsed >= _blendDuration) {
        _blending = false;
        return 1.0f;
    }
    return BlendProgress(_blendCurve, static_cast<float>(_blendElapsed / _blendDuration));
}

void CameraDirector::WritePose() {
    Transform& transform = GetTransform();
    if (_output.position != transform.Position())
        transform.SetPosition(_output.position);
    if (_output.rotation != transform.Rotation())
        transform.SetRotation(_output.rotation);
}

}  // namespace engine
