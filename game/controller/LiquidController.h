#pragma once

#include <cstdint>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class TypeRegistry;
}  // namespace engine

namespace Upright {

// Which frame time drives the liquid's wobble: the game clock's (stops while the time scale is 0)
// or the real one.
enum class UpdateMode { Normal = 0, UnscaledTime = 1 };

// The sloshing liquid inside a bottle skin. Every frame it measures how fast its object moves and
// turns, turns that into a decaying sine wobble about the two horizontal axes and works out where
// the liquid's surface lies relative to the object; the liquid material's shader reads the results
// as "_WobbleX", "_WobbleZ" (floats) and "_FillAmount" (a 4-vector). The writes go to the renderer's
// own material instance, so each bottle sloshes on its own.
//
// With CompensateShapeAmount above 0 the surface height follows the mesh's centre measured from its
// lowest point in the world, so that a bottle lying on its side still shows a sensible level; that
// walks every vertex of the mesh each frame, which is why it is off by default.
//
// Content fields: updateMode, MaxWobble, WobbleSpeedMove, fillAmount, Recovery, Thickness,
// CompensateShapeAmount (0 to 1), mesh (a MeshFilter), rend (a MeshRenderer). When mesh or rend is
// not set, the ones on the same object are taken at start.
class LiquidController : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<LiquidController>& t);

    // The angular velocity (radians per second) that turns `previous` into `current` in
    // `frameTime` seconds; zero for turns too small to measure and for results that are not finite
    // (a frame time of zero).
    static engine::Vec3 AngularVelocityBetween(const engine::Quat& previous, const engine::Quat& current,
                                               float frameTime);

    // The smallest world y of the mesh's vertices; 0 without a mesh or vertices.
    float LowestPoint();
    // The mesh the liquid measures: the one the `mesh` filter gives, or none.
    const engine::Mesh* LiquidMesh() const;

    UpdateMode updateMode = UpdateMode::Normal;
    float MaxWobble = 0.03f;
    float WobbleSpeedMove = 1.0f;
    float fillAmount = 0.5f;
    float Recovery = 1.0f;
    float Thickness = 1.0f;
    float CompensateShapeAmount = 0.0f;
    engine::Handle<engine::MeshFilter> mesh;
    engine::Handle<engine::MeshRenderer> rend;

    // ---- read-only state
    engine::Vec3 FillPosition() const { return pos; }
    engine::Vec3 Velocity() const { return velocity; }
    engine::Vec3 AngularVelocity() const { return angularVelocity; }
    float WobbleAmountX() const { return wobbleAmountX; }
    float WobbleAmountZ() const { return wobbleAmountZ; }
    float WobbleAmountToAddX() const { return wobbleAmountToAddX; }
    float WobbleAmountToAddZ() const { return wobbleAmountToAddZ; }
    float Sinewave() const { return sinewave; }
    engine::Vec3 Comp() const { return comp; }
    // How often the lowest point has been worked out: the costly step compensation adds.
    uint64_t LowestPointEvaluations() const { return _lowestPointEvaluations; }

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    // The object's place in the world, worked out once per frame however often the frame reads it.
    struct WorldPose {
        glm::mat4 toWorld;
        engine::Vec3 position;
        engine::Quat rotation;
    };

    float FrameTime() const;
    float GameFrameTime() const;
    WorldPose CurrentPose() const;
    void UpdateWobble(float dt, const WorldPose& pose);
    void UpdateFillPosition(float dt, const WorldPose& pose);
    float LowestPoint(const glm::mat4& toWorld);
    engine::MeshRenderer* Renderer();

    engine::Vec3 pos{0.0f};
    engine::Vec3 lastPos{0.0f};
    engine::Vec3 velocity{0.0f};
    // Zero until the first frame: the first measured turn is then zero.
    engine::Quat lastRot{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 angularVelocity{0.0f};
    float wobbleAmountX = 0.0f;
    float wobbleAmountZ = 0.0f;
    float wobbleAmountToAddX = 0.0f;
    float wobbleAmountToAddZ = 0.0f;
    float pulse = 0.0f;
    float sinewave = 0.0f;
    float time = 0.5f;
    engine::Vec3 comp{0.0f};

    uint64_t _lowestPointEvaluations = 0;
    bool _reportedRenderer = false;
};

// Registers LiquidController and the UpdateMode names for content.
void RegisterLiquidTypes(engine::TypeRegistry& registry);

}  // namespace Upright
