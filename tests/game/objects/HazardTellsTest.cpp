/*
 * Checks the warnings that two hazards give before they act on the bottle: a fan that spins up as
 * the bottle comes near, and a turning block whose dial and arrows count down its wait. Each test
 * places a shipped prefab at x = 20 and moves the bottle by hand. It then advances the game and
 * compares the tell component with what the child objects show. The hazard's own component is read
 * as well, to place the warning before the push or the turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "game/objects/BoxRotateObject.h"
#include "game/objects/FanObject.h"
#include "game/objects/FanTell.h"
#include "game/objects/TurnTell.h"
#include "tests/game/objects/ObjectsInPlayFixture.h"

namespace {

using engine::Vec3;

// A shipped hazard placed beyond the level.
struct Hazard : Upright::Testing::ObjectsInPlayFixture {
    // The bottle held still in the air at x.
    void HoldAt(float x) {
        // Holding the bottle in place makes its distance to the hazard the only thing that a test
        // changes between two advances.
        bottle->ResetBottle({x, 3.0f, 0.0f});
        bottle->FrezeeRigibodyBottle(true);
    }
};

// Searches direct children only and returns the first match, or nullptr when there is none.
engine::SceneObject* Child(engine::SceneObject& root, const std::string& name) {
    for (engine::SceneObject* child : root.Children())
        if (child->Name() == name)
            return child;
    return nullptr;
}

TEST(HazardTells, AFanIdlesWhileTheBottleIsFarAndSpinsUpWithAGustAsItComesWithinReach) {
    Hazard f;
    ASSERT_TRUE(f.ready);
    engine::SceneObject* fan = f.Place("prefabs/objects/fan", 20.0f);
    ASSERT_NE(fan, nullptr);
    auto* tell = fan->GetComponent<Upright::FanTell>();
    ASSERT_NE(tell, nullptr);
    auto* gust = Child(*fan, "Gust")->GetComponent<engine::ParticleEffect>();
    engine::SceneObject* blades = Child(*fan, "Blades");
    ASSERT_NE(gust, nullptr);
    ASSERT_NE(blades, nullptr);

    // Ten units short of the fan, which is out of its reach.
    f.HoldAt(10.0f);
    f.harness.AdvanceSeconds(1.0);
    EXPECT_NEAR(tell->Spin(), 0.3f, 1e-4f) << "idle: turns per second";
    EXPECT_FALSE(gust->IsEmitting());
    const engine::Quat before = blades->GetTransform().LocalRotation();
    f.harness.StepFrames(6);
    EXPECT_NE(blades->GetTransform().LocalRotation(), before) << "the blades turn while idle too";

    f.HoldAt(17.0f);  // 3 m before the fan, on the way in
    // A quarter of a second is half of the spin-up, so the fan is already faster than idle but not
    // at full speed. The 0.3 seconds below bring the total to 0.55, just past the half second.
    f.harness.AdvanceSeconds(0.25);
    EXPECT_GT(tell->Spin(), 0.3f);
    EXPECT_FALSE(tell->IsSpunUp()) << "it takes half a second to spin up";
    f.harness.AdvanceSeconds(0.3);
    EXPECT_TRUE(tell->IsSpunUp());
    EXPECT_TRUE(gust->IsEmitting());
    EXPECT_FALSE(fan->GetComponent<Upright::FanObject>()->IsActived()) << "all before it pushes";

    f.HoldAt(25.0f);  // past it
    f.harness.AdvanceSeconds(1.0);
    EXPECT_NEAR(tell->Spin(), 0.3f, 1e-4f);
    EXPECT_FALSE(gust->IsEmitting());
}

TEST(HazardTells, ATurningBlocksDialCountsDownItsWaitAndItsArrowsBlinkFasterUntilItTurns) {
    Hazard f;
    ASSERT_TRUE(f.ready);
    engine::SceneObject* block = f.Place("prefabs/objects/box_rotate", 20.0f);
    ASSERT_NE(block, nullptr);
    auto* rotate = block->GetComponent<Upright::BoxRotateObject>();
    auto* tell = block->GetComponent<Upright::TurnTell>();
    ASSERT_NE(tell, nullptr);
    engine::SceneObject* dial = Child(*block, "Dial Bar");
    engine::SceneObject* arrow = Child(*block, "Arrow Top");
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(arrow, nullptr);
    // The dial's turn is measured from this pose, so the result does not depend on how the prefab
    // places it.
    const engine::Quat dialRest = dial->GetTransform().LocalRotation();

    f.bottle->ResetBottle({20.0f, 2.0f, 0.0f});
    f.bottle->FrezeeRigibodyBottle(false);
    ASSERT_TRUE(f.harness.RunUntil([&] { return rotate->IsWaitingToRotate(); }, 120)) << "the landing";
    EXPECT_TRUE(arrow->ActiveSelf());
    int hiddenFrames = 0, frames = 0, blinksFirstHalf = 0, blinksSecondHalf = 0;
    bool wasShown = true;
    float lastProgress = 0.0f;
    // The frame limit ends the loop even if the block never turns. The frame count checked below
    // would then fail at 120.
    while (rotate->IsWaitingToRotate() && frames < 120) {
        f.harness.StepFrames(1);
        ++frames;
        EXPECT_GE(tell->Progress(), lastProgress) << "frame " << frames;
        lastProgress = tell->Progress();
        // Frame 30 is half of a wait of about 60 frames. A full turn over the wait is 6 degrees
        // per frame, so the tolerance of 15 allows two and a half frames.
        if (frames == 30) {
            const float turned =
                glm::degrees(glm::angle(glm::inverse(dialRest) * dial->GetTransform().LocalRotation()));
            EXPECT_NEAR(turned, 180.0f, 15.0f) << "half the wait, half a turn";
        }
        if (!arrow->ActiveSelf())
            ++hiddenFrames;
        // A blink is counted on the frame where the arrow goes from shown to hidden, so several
        // dark frames in a row count once. The progress on that frame decides which half it
        // belongs to.
        if (wasShown && !arrow->ActiveSelf())
            ++(tell->Progress() < 0.5f ? blinksFirstHalf : blinksSecondHalf);
        wasShown = arrow->ActiveSelf();
    }
    EXPECT_NEAR(frames, 60, 2) << "the wait is the block's own second";
    EXPECT_TRUE(rotate->IsRuAniRotate());
    EXPECT_GT(hiddenFrames, 10);
    EXPECT_GT(blinksSecondHalf, blinksFirstHalf) << "faster towards the turn";
    // One more frame lets the tell notice that the wait is over and go back to its resting state.
    f.harness.StepFrames(1);
    EXPECT_FLOAT_EQ(tell->Progress(), 0.0f);
    EXPECT_TRUE(arrow->ActiveSelf()) << "lit again once it turns";
}

}  // namespace
