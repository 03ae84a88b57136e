#include "game/controller/LiquidController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/DrawnPoses.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Upright {
namespace {

constexpr float kTwoPi = 6.2831855f;
// Turns whose quaternion has |w| above this (2047/2048) are too small to measure.
constexpr float kStillTurn = 0.99951171875f;
constexpr float kMotionFactorCap = 10.0f;
constexpr float kCompFollowRate = 10.0f;
constexpr float kVerticalShare = 0.2f;

// The bounds may come in either order (an authored negative MaxWobble): the lower one wins
// when they cross, which keeps the result defined.
float Clamp(float value, float lo, float hi) {
    if (value < lo)
        return lo;
    return value > hi ? hi : value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float MoveToward(float value, float target, float fraction) {
    return value + (target - value) * fraction;
}

bool Finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void LiquidController::Describe(engine::TypeBuilder<LiquidController>& t) {
    t.Field("updateMode", &LiquidController::updateMode);
    t.Field("MaxWobble", &LiquidController::MaxWobble);
    t.Field("WobbleSpeedMove", &LiquidController::WobbleSpeedMove);
    t.Field("fillAmount", &LiquidController::fillAmount);
    t.Field("Recovery", &LiquidController::Recovery);
    t.Field("Thickness", &LiquidController::Thickness);
    t.Field("CompensateShapeAmount", &LiquidController::CompensateShapeAmount);
    t.Field("mesh", &LiquidController::mesh);
    t.Field("rend", &LiquidController::rend);
}

engine::Vec3 LiquidController::AngularVelocityBetween(const engine::Quat& previous,
                                                      const engine::Quat& current, float frameTime) {
    // Rotations are unit quaternions, whose inverse is the conjugate; the conjugate also keeps the
    // zero quaternion of the first frame at zero instead of dividing by its length.
    const engine::Quat q = current * glm::conjugate(previous);
    if (std::fabs(q.w) > kStillTurn)
        return engine::Vec3(0.0f);
    const float angle = std::acos(std::fabs(q.w));
    float gain = 2.0f * angle / (std::sin(angle) * frameTime);
    if (q.w < 0.0f)
        gain = -gain;
    const engine::Vec3 result(q.x * gain, q.y * gain, q.z * gain);
    // A frame time of zero (the game clock paused under the real-time mode) gives infinities or
    // NaN, which would stick in the wobble for good.
    return Finite(result) ? result : engine::Vec3(0.0f);
}

const engine::Mesh* LiquidController::LiquidMesh() const {
    const engine::MeshFilter* filter = mesh.Get();
    return filter ? filter->SharedMesh().get() : nullptr;
}

float LiquidController::LowestPoint() {
    return LowestPoint(GetTransform().LocalToWorld());
}

float LiquidController::LowestPoint(const glm::mat4& toWorld) {
    ++_lowestPointEvaluations;
    const engine::Mesh* liquid = LiquidMesh();
    if (!liquid || liquid->positions.empty())
        return 0.0f;
    // Only the world y of each vertex: the matrix's second row, summed in the order the full
    // matrix-vector product sums it.
    // std::min compiles to one instruction where the library's fmin is a call per vertex; with no
    // NaN among the heights they agree.
    const engine::Vec4 row(toWorld[0].y, toWorld[1].y, toWorld[2].y, toWorld[3].y);
    float lowest = std::numeric_limits<float>::max();
    for (const engine::Vec3& p : liquid->positions)
        lowest = std::min(lowest, (row.x * p.x + row.y * p.y) + (row.z * p.z + row.w * 1.0f));
    return lowest;
}

// Where the bottle is shown: the liquid sways with the motion the player sees, not with the
// physics steps' (the same whenever bodies are drawn at their transforms).
LiquidController::WorldPose LiquidController::CurrentPose() const {
    const engine::Transform& transform = GetTransform();
    const engine::DrawnPoses& drawn = GetWorld().Service<engine::DrawnPoses>();
    return {drawn.LocalToWorld(transform), drawn.Position(transform), drawn.Rotation(transform)};
}

void LiquidController::OnStart() {
    if (!mesh)
        mesh = Owner().GetComponent<engine::MeshFilter>();
    if (!rend)
        rend = Owner().GetComponent<engine::MeshRenderer>();
    if (CompensateShapeAmount < 0.0f || CompensateShapeAmount > 1.0f) {
        engine::Log::Warning("LiquidController '" + Owner().Name() + "': CompensateShapeAmount " +
                             std::to_string(CompensateShapeAmount) + " is outside 0 to 1; clamped");
        CompensateShapeAmount = Clamp01(CompensateShapeAmount);
    }
}

float LiquidController::GameFrameTime() const {
    return static_cast<float>(GetWorld().GetTime().DeltaTime());
}

float LiquidController::FrameTime() const {
    if (updateMode == UpdateMode::UnscaledTime)
        return static_cast<float>(GetWorld().GetTime().UnscaledDeltaTime());
    return GameFrameTime();
}

void LiquidController::OnUpdate() {
    const float dt = FrameTime();
    const WorldPose pose = CurrentPose();
    time += dt;
    if (dt != 0.0f)
        UpdateWobble(dt, pose);
    engine::MeshRenderer* renderer = Renderer();
    engine::Material* material = renderer ? renderer->GetMaterial(0) : nullptr;
    if (material) {
        material->SetFloat("_WobbleX", wobbleAmountX);
        material->SetFloat("_WobbleZ", wobbleAmountZ);
    }
    UpdateFillPosition(dt, pose);
    if (material)
        material->SetVector("_FillAmount", engine::Vec4(pos, 0.0f));
    lastPos = pose.position;
    lastRot = pose.rotation;
}

void LiquidController::UpdateWobble(float dt, const WorldPose& pose) {
    const float decay = Clamp01(dt * Recovery);
    wobbleAmountToAddX = MoveToward(wobbleAmountToAddX, 0.0f, decay);
    wobbleAmountToAddZ = MoveToward(wobbleAmountToAddZ, 0.0f, decay);
    pulse = kTwoPi * WobbleSpeedMove;
    // The follow rate uses last frame's motion: this frame's is measured below.
    const float motion = glm::length(velocity) + glm::length(angularVelocity);
    const float follow = Clamp01(dt * Clamp(motion, Thickness, kMotionFactorCap));
    sinewave = MoveToward(sinewave, std::sin(time * pulse), follow);
    wobbleAmountX = wobbleAmountToAddX * sinewave;
    wobbleAmountZ = wobbleAmountToAddZ * sinewave;

    velocity = (lastPos - pose.position) / dt;
    angularVelocity = AngularVelocityBetween(lastRot, pose.rotation, GameFrameTime());
    const float drive = kVerticalShare * velocity.y + angularVelocity.y;
    wobbleAmountToAddX += Clamp(MaxWobble * (velocity.x + drive + angularVelocity.z), -MaxWobble, MaxWobble);
    wobbleAmountToAddZ += Clamp(MaxWobble * (velocity.z + drive + angularVelocity.x), -MaxWobble, MaxWobble);
}

void LiquidController::UpdateFillPosition(float dt, const WorldPose& pose) {
    const engine::Mesh* liquid = LiquidMesh();
    const engine::Vec3 centre = liquid ? liquid->GetBounds().center : engine::Vec3(0.0f);
    const engine::Vec3 w(pose.toWorld * engine::Vec4(centre, 1.0f));
    const engine::Vec3 objectPosition = pose.position;
    float surfaceOffset = fillAmount;
    if (CompensateShapeAmount > 0.0f) {
        const engine::Vec3 target(w.x, w.y - LowestPoint(pose.toWorld), w.z);
        comp = dt != 0.0f ? glm::mix(comp, target, Clamp01(dt * kCompFollowRate)) : target;
        surfaceOffset = fillAmount - comp.y * CompensateShapeAmount;
    }
    pos = w - objectPosition - engine::Vec3(0.0f, surfaceOffset, 0.0f);
}

engine::MeshRenderer* LiquidController::Renderer() {
    engine::MeshRenderer* renderer = rend.Get();
    if ((!renderer || renderer->MaterialCount() == 0) && !_reportedRenderer) {
        _reportedRenderer = true;
        engine::Log::Error("LiquidController '" + Owner().Name() +
                           "': no renderer with a material; the liquid's values are not shown");
    }
    return renderer;
}

void RegisterLiquidTypes(engine::TypeRegistry& registry) {
    registry.RegisterEnum<UpdateMode>(
        "UpdateMode", {{"Normal", UpdateMode::Normal}, {"UnscaledTime", UpdateMode::UnscaledTime}});
    registry.RegisterComponent<LiquidController>("LiquidController");
}

}  // namespace Upright
