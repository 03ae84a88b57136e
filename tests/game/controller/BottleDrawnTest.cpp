#include <cmath>

#include "engine/core/DrawnPoses.h"
#include "tests/game/controller/BottleFixture.h"

namespace bottle_test {
namespace {

// The bottle as the window draws it: 60 frames a second over physics steps at 50.
class BottleDrawnTest : public BottleTest {
  public:
    void SetUp() override {
        LoadLab();
        drawn().SetEnabled(true);
    }
    engine::DrawnPoses& drawn() { return h.GetWorld().Service<engine::DrawnPoses>(); }
    Vec3 Shown() { return drawn().Position(bottle->GetTransform()); }
    Vec3 ShownSkin() { return drawn().Position(ShownSkinCollider().GetTransform()); }
};

// In flight the bottle moves sideways at a constant speed: drawn, every frame by the same distance,
// the skin with it, and never more than a step behind where physics has it.
TEST_F(BottleDrawnTest, AFlyingBottleIsDrawnMovingEvenlyFrameByFrame) {
    StandOnBlockInPlay();
    Tap();
    h.StepFrames(2);
    Vec3 previous = Shown();
    for (int frame = 0; frame < 18; ++frame) {
        h.StepFrames(1);
        const Vec3 now = Shown();
        EXPECT_NEAR(now.x - previous.x, 3.0f / 60, 1e-3f) << "frame " << frame;
        EXPECT_LE(glm::distance(now, bottle->GetTransform().Position()), 0.2f) << "frame " << frame;
        const engine::Transform& t = bottle->GetTransform();
        const Vec3 skinOffset = ShownSkinCollider().GetTransform().Position() - t.Position();
        ExpectVec(ShownSkin() - now, drawn().Rotation(t) * glm::inverse(t.Rotation()) * skinOffset, 1e-4f);
        previous = now;
    }
}

// Put back for a new try in mid-flight, the bottle is drawn where it was put on that very frame,
// and the frames before the next step do not sweep it from where it flew.
TEST_F(BottleDrawnTest, AResetBottleIsDrawnWhereItWasPutAtOnce) {
    StandOnBlockInPlay();
    Tap();
    h.StepFrames(20);
    ASSERT_GT(bottle->GetTransform().Position().x, 0.5f) << "the bottle flew off";
    const Vec3 start(0, 3, 0);
    bottle->ResetBottle(start);
    EXPECT_EQ(Shown(), start);
    EXPECT_EQ(drawn().Rotation(bottle->GetTransform()), engine::kIdentityRotation);
    for (int frame = 0; frame < 3; ++frame) {
        h.StepFrames(1);
        EXPECT_LT(std::abs(Shown().x), 1e-4f) << "frame " << frame << ": no sideways sweep";
        EXPECT_LE(Shown().y, start.y + 1e-4f) << "frame " << frame;
        EXPECT_GT(Shown().y, start.y - 0.1f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace bottle_test
