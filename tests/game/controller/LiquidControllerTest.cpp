/*
 * Checks the wobble, the fill position and the material values that LiquidController works out
 * from the motion of its object. Tests move or turn the object, step frames and compare the
 * results with the same formulas written out by hand. Within a frame the wobble is formed from the
 * amplitude left by earlier frames, and the new motion is added only afterwards, so a jolt shows
 * one frame late. The last test calls the angular velocity function directly, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/controller/LiquidController.h"

namespace {

using engine::Quat;
using engine::Vec3;
using Upright::LiquidController;
using Upright::UpdateMode;

// The expected values are built from this step, so they hold only while the harness advances a
// sixtieth of a second per frame.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265f;

// Velocities need a wider tolerance than positions: dividing by the frame time multiplies any
// rounding error by 60.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A liquid object at the origin on a 60 fps clock, its mesh a vertical segment from y = 0 to y = 1
// (bounds centre at (0, 0.5, 0)), drawn with a material shared with other objects.
class LiquidTest : public ::testing::Test {
  protected:
    LiquidTest() {
        engine::Log::SetConsoleEnabled(false);
        auto segment = std::make_shared<engine::Mesh>();
        segment->positions = {Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f)};
        // The fill position is measured from the centre of these bounds, so they must match the
        // vertices before the mesh is used.
        segment->RecalculateBounds();
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(segment);
        renderer = &object.AddComponent<engine::MeshRenderer>();
        renderer->SetMaterials({shared});
        liquid = &object.AddComponent<LiquidController>();
    }
    // Console logging is a global switch, so it is turned back on for the tests that follow.
    ~LiquidTest() override { engine::Log::SetConsoleEnabled(true); }

    engine::Transform& Place() { return object.GetTransform(); }
    engine::Time& Clock() { return h.GetWorld().GetTime(); }
    // Moves the liquid at once by `by` and runs the frame that reads the move.
    void Jolt(const Vec3& by) {
        Place().Translate(by);
        h.StepFrames(1);
    }
    // Until the controller has run, slot 0 still holds `shared`; afterwards it holds the
    // renderer's own instance. It must not be called when the renderer has no materials.
    engine::Material& Own() { return *renderer->SharedMaterial(0); }

    // Members are initialised in this order: `object` is created in the world of `h` and must come
    // after it, and `log`, being first, is also destroyed last.
    engine::MemoryLogSink log;
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/game/controller/fixtures"};
    engine::SceneObject& object = h.GetWorld().CreateObject("Liquid");
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Liquid");
    engine::MeshRenderer* renderer = nullptr;
    LiquidController* liquid = nullptr;
};

// Other tests leave most of these values alone and count on them, for example the 0.03 limit on
// added wobble and the fill of 0.5.
TEST_F(LiquidTest, DefaultsAreTheAuthoredOnes) {
    const LiquidController fresh;
    EXPECT_EQ(fresh.updateMode, UpdateMode::Normal);
    EXPECT_FLOAT_EQ(fresh.MaxWobble, 0.03f);
    EXPECT_FLOAT_EQ(fresh.WobbleSpeedMove, 1.0f);
    EXPECT_FLOAT_EQ(fresh.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(fresh.Recovery, 1.0f);
    EXPECT_FLOAT_EQ(fresh.Thickness, 1.0f);
    EXPECT_FLOAT_EQ(fresh.CompensateShapeAmount, 0.0f);
}

TEST_F(LiquidTest, ValuesGoToTheRenderersOwnInstanceFromTheMeshOnTheSameObject) {
    Place().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    Place().SetRotation(engine::EulerToQuat(Vec3(0.0f, 0.0f, 90.0f)));
    h.StepFrames(2);
    ASSERT_NE(&Own(), shared.get()) << "the shared material is never written";
    EXPECT_FALSE(shared->HasVector("_FillAmount"));
    EXPECT_TRUE(Own().HasFloat("_WobbleX"));
    EXPECT_TRUE(Own().HasFloat("_WobbleZ"));
    // The mesh centre turned a quarter about z lies 0.5 toward -x; the surface sits fillAmount below.
    const engine::Vec4 fill = Own().GetVector("_FillAmount");
    // The object stands at height 2, yet no 2 appears: the value is relative to the object's
    // position.
    ExpectVec(Vec3(fill), Vec3(-0.5f, -0.5f, 0.0f));
    EXPECT_EQ(fill.w, 0.0f);
}

TEST_F(LiquidTest, AWobbleFollowsTheSineAtLastFramesMotion) {
    Place().SetPosition(Vec3(1.0f, 0.0f, 0.0f));  // a jump of 1 from where it was last seen
    h.StepFrames(1);
    // Frame 1: no amplitude yet; the sine follows at the Thickness bound from a standstill.
    const float sine1 = kFrame * std::sin((0.5f + kFrame) * 2.0f * kPi);
    EXPECT_NEAR(liquid->Sinewave(), sine1, 1e-6f);
    EXPECT_EQ(liquid->WobbleAmountX(), 0.0f);
    // Measured as the last place minus the present one, so it points against the motion: (0 - 1) x
    // 60.
    ExpectVec(liquid->Velocity(), Vec3(-60.0f, 0.0f, 0.0f), 1e-2f);
    // A speed of 60 would give far more, so the addition stops at MaxWobble, with the sign of the
    // velocity.
    EXPECT_NEAR(liquid->WobbleAmountToAddX(), -0.03f, 1e-7f);
    EXPECT_EQ(liquid->WobbleAmountToAddZ(), 0.0f);

    h.StepFrames(1);
    // Frame 2: the amplitude decays first; last frame's speed (60) follows at the cap of 10.
    const float amplitude = -0.03f * (1.0f - kFrame);
    // At the cap, a sixth of the gap is closed per frame: from -0.0017 toward -0.2079 gives about
    // -0.0361. Times the amplitude of -0.0295, the wobble is about 0.0011.
    const float sine2 = sine1 + (std::sin((0.5f + 2.0f * kFrame) * 2.0f * kPi) - sine1) * 10.0f * kFrame;
    EXPECT_NEAR(liquid->Sinewave(), sine2, 1e-5f);
    EXPECT_NEAR(liquid->WobbleAmountX(), amplitude * sine2, 1e-6f);
    EXPECT_NEAR(Own().GetFloat("_WobbleX"), amplitude * sine2, 1e-6f);
}

TEST_F(LiquidTest, ASuddenJumpAddsAtMostMaxWobblePerFrame) {
    h.StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        const float beforeX = liquid->WobbleAmountToAddX();
        const float beforeZ = liquid->WobbleAmountToAddZ();
        Jolt(Vec3(100.0f, 50.0f, -100.0f));
        // The limit applies to what one frame adds, not to the sum. Over the three jolts x goes to
        // -0.03, -0.0595 and about -0.0885, while z, moved the other way, grows with the opposite
        // sign.
        EXPECT_NEAR(liquid->WobbleAmountToAddX(), beforeX * (1.0f - kFrame) - 0.03f, 1e-6f);
        EXPECT_NEAR(liquid->WobbleAmountToAddZ(), beforeZ * (1.0f - kFrame) + 0.03f, 1e-6f);
    }
}

TEST_F(LiquidTest, AtRestTheAmplitudeDecaysAtTheRecoveryRate) {
    liquid->Recovery = 3.0f;
    h.StepFrames(1);
    Jolt(Vec3(0.0f, 0.0f, 1.0f));
    for (int i = 0; i < 30; ++i) {
        const float before = liquid->WobbleAmountToAddZ();
        h.StepFrames(1);
        // With a recovery of 3 each frame keeps 0.95 of the amplitude. After 30 frames about a
        // fifth of the -0.03 is left, and since a factor like this never crosses zero, the sign
        // holds.
        EXPECT_NEAR(liquid->WobbleAmountToAddZ(), before * (1.0f - 3.0f * kFrame), 1e-7f);
    }
    EXPECT_LT(liquid->WobbleAmountToAddZ(), 0.0f);
    h.AdvanceSeconds(5.0);
    EXPECT_NEAR(liquid->WobbleAmountToAddZ(), 0.0f, 1e-7f);
}

TEST_F(LiquidTest, PausedGameTimeHoldsTheWobbleAndTheNextFrameMeasuresFromThePausedPlace) {
    liquid->CompensateShapeAmount = 1.0f;
    h.StepFrames(1);
    Jolt(Vec3(0.5f, 0.0f, 0.5f));
    h.StepFrames(1);  // the amplitude shows in the wobble
    const float wobbleX = liquid->WobbleAmountX();
    const float toAddZ = liquid->WobbleAmountToAddZ();
    const float sine = liquid->Sinewave();
    // If either value were zero, the equalities below would hold even for a liquid that had been
    // reset.
    ASSERT_NE(toAddZ, 0.0f);
    ASSERT_NE(wobbleX, 0.0f);

    Clock().SetTimeScale(0.0);
    Place().SetRotation(engine::EulerToQuat(Vec3(0.0f, 0.0f, 90.0f)));
    // Moved and turned during the pause. If the paused frames did not record the new place, the
    // first frame after it would see 3 units in a sixtieth of a second, a speed of 180.
    Place().Translate(Vec3(3.0f, 0.0f, 0.0f));
    h.StepFrames(5);
    EXPECT_EQ(liquid->WobbleAmountX(), wobbleX);
    EXPECT_EQ(liquid->WobbleAmountToAddZ(), toAddZ);
    EXPECT_EQ(liquid->Sinewave(), sine);
    EXPECT_EQ(Own().GetFloat("_WobbleX"), wobbleX);
    // Lying on its side the centre is level with the lowest point: the shape term snaps to zero.
    EXPECT_NEAR(liquid->Comp().y, 0.0f, 1e-6f);

    Clock().SetTimeScale(1.0);
    h.StepFrames(1);
    ExpectVec(liquid->Velocity(), Vec3(0.0f));
    ExpectVec(liquid->AngularVelocity(), Vec3(0.0f));
}

TEST_F(LiquidTest, RealTimeModeWobblesOnWhileTheGameIsPausedAndStaysFinite) {
    liquid->updateMode = UpdateMode::UnscaledTime;
    h.StepFrames(1);
    Clock().SetTimeScale(0.0);
    for (int i = 0; i < 10; ++i) {
        Place().SetRotation(engine::EulerToQuat(Vec3(0.0f, 0.0f, 10.0f * static_cast<float>(i + 1))));
        Jolt(Vec3(0.1f, 0.0f, 0.0f));
        // The turn is measured on game time, which stands still: no measurable turn.
        ExpectVec(liquid->AngularVelocity(), Vec3(0.0f));
        // Game frame time is zero here. A rate divided by it would be infinite or not a number,
        // and would then stay in the amplitude from frame to frame.
        ASSERT_TRUE(std::isfinite(liquid->WobbleAmountX()));
        ASSERT_TRUE(std::isfinite(liquid->WobbleAmountZ()));
    }
    EXPECT_LT(liquid->WobbleAmountToAddX(), 0.0f) << "moving on real time";
}

TEST_F(LiquidTest, ShapeCompensationFollowsTheCentreAboveTheLowestPoint) {
    liquid->CompensateShapeAmount = 0.5f;
    Place().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    h.StepFrames(1);
    // From zero toward the centre's height above the lowest point (0.5), by dt x 10.
    EXPECT_NEAR(liquid->Comp().y, 0.5f * 10.0f * kFrame, 1e-5f);
    // Each frame closes a sixth of the gap that is left, so after this many the remainder is far
    // below the tolerance.
    h.StepFrames(180);
    EXPECT_NEAR(liquid->Comp().y, 0.5f, 1e-4f);
    // pos = (centre - position) - (fillAmount - comp.y x 0.5)
    ExpectVec(liquid->FillPosition(), Vec3(0.0f, 0.5f - (0.5f - 0.25f), 0.0f));
    // One frame above and 180 here. The count matters because the lowest point is found by going
    // through the vertices.
    EXPECT_EQ(liquid->LowestPointEvaluations(), 181u) << "once a frame";
}

TEST_F(LiquidTest, WithoutCompensationTheLowestPointIsNeverWorkedOut) {
    Place().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    h.StepFrames(30);
    EXPECT_EQ(liquid->LowestPointEvaluations(), 0u);
    ExpectVec(liquid->Comp(), Vec3(0.0f));
    ExpectVec(liquid->FillPosition(), Vec3(0.0f, 0.0f, 0.0f));  // centre 0.5 up, surface 0.5 below it
}

TEST_F(LiquidTest, LowestPointIsTheLowestVertexInTheWorld) {
    h.StepFrames(1);  // started: the mesh is the filter's
    Place().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    // The ends of the segment lie at 2 and 3. Turned upside down about its origin they lie at 2
    // and 1, so the lowest becomes 1.
    EXPECT_FLOAT_EQ(liquid->LowestPoint(), 2.0f);
    Place().SetRotation(engine::EulerToQuat(Vec3(0.0f, 0.0f, 180.0f)));
    EXPECT_NEAR(liquid->LowestPoint(), 1.0f, 1e-5f);
    // Swapped after the start, so this also shows that a new mesh on the filter is picked up. With
    // nothing to compare, the answer is a plain zero.
    object.GetComponent<engine::MeshFilter>()->SetSharedMesh(std::make_shared<engine::Mesh>());
    EXPECT_EQ(liquid->LowestPoint(), 0.0f) << "no vertices";
}

TEST_F(LiquidTest, ARendererWithoutMaterialsIsReportedOnceAndTheLiquidStillRuns) {
    renderer->SetMaterials({});
    Place().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    h.StepFrames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Liquid'"));
    // The object moved only upward, so vertical motion feeds the x amplitude too, and it is
    // measured even with no material to write to.
    EXPECT_NE(liquid->WobbleAmountToAddX(), 0.0f);
}

// `expected` is the turn's axis times its speed in radians per second, and `frameTime` is in
// seconds.
struct TurnCase {
    const char* name;
    Quat previous;
    Quat current;
    float frameTime;
    Vec3 expected;
};

TEST(LiquidAngularVelocity, MeasuresTheTurnBetweenTwoRotations) {
    const float half = std::sqrt(0.5f);
    // The components are given w first. Half of a quarter turn is 45 degrees, whose sine and
    // cosine are both the root of one half.
    const Quat quarterAboutY(half, 0.0f, half, 0.0f);
    const Quat tooSmall = glm::angleAxis(0.06f, Vec3(0.0f, 0.0f, 1.0f));  // |w| just above 2047/2048
    // Here w is cos(0.035), about 0.99939, just under 2047/2048 or about 0.99951, so the turn
    // counts.
    const Quat justEnough = glm::angleAxis(0.07f, Vec3(0.0f, 0.0f, 1.0f));
    // A quarter turn is pi/2, and over half a second that makes pi per second. A negated
    // quaternion is the same rotation and must give the same speed, not the long way round. The
    // zero quaternion and a zero frame time must both give zero rather than a division by nothing.
    const TurnCase cases[] = {
        {"no turn", engine::kIdentityRotation, engine::kIdentityRotation, kFrame, Vec3(0.0f)},
        {"a quarter about y in half a second", engine::kIdentityRotation, quarterAboutY, 0.5f,
         Vec3(0.0f, kPi, 0.0f)},
        {"the same turn written with negative w", engine::kIdentityRotation, -quarterAboutY, 0.5f,
         Vec3(0.0f, kPi, 0.0f)},
        {"measured from the turned rotation", quarterAboutY, engine::kIdentityRotation, 0.5f,
         Vec3(0.0f, -kPi, 0.0f)},
        {"below the measurable turn", engine::kIdentityRotation, tooSmall, kFrame, Vec3(0.0f)},
        {"just above it", engine::kIdentityRotation, justEnough, kFrame, Vec3(0.0f, 0.0f, 0.07f * 60.0f)},
        {"from the zero rotation of the first frame", Quat(0.0f, 0.0f, 0.0f, 0.0f), quarterAboutY, kFrame,
         Vec3(0.0f)},
        {"no frame time", engine::kIdentityRotation, quarterAboutY, 0.0f, Vec3(0.0f)},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVec(LiquidController::AngularVelocityBetween(c.previous, c.current, c.frameTime), c.expected,
                  1e-3f);
    }
}

}  // namespace
