#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameState;
using Upright::Testing::GameplayFixture;

// The shipped level whose blocks fall once landed on (level 41), played as the first level: its first
// drop block stands 3 m on from the start, 0.5 m above the ledge it falls onto.
struct OnTheDropLevel : GameplayFixture {
    OnTheDropLevel() : GameplayFixture(0, [](Upright::GameSession::Setup& setup) { setup.mapKey = "levels/level_40"; }) {
        if (!loaded || !RunUntilStartScreen())
            return;
        harness.StepFrames(60);  // the bottle settles on the first block
        drop = harness.GetWorld().FindObject("Drop Block 0");
        ready = drop != nullptr;
    }
    float DropY() const { return drop->GetTransform().Position().y; }
    engine::Vec4 DropColour() const {
        return drop->GetComponent<engine::MeshRenderer>()->SharedMaterial(0)->GetColor("_Color");
    }
    bool Creaking() const {
        const auto* source = drop->GetComponent<engine::AudioSource>();
        return source->IsPlaying() && source->Clip() && source->Clip()->Name() == "audio/objects/drop_creak";
    }

    engine::SceneObject* drop = nullptr;
    bool ready = false;
};

TEST(FallingBlock, ALandingDropsTheBlockOntoItsLedgeWithTheBottleOnItAndLightsItUp) {
    OnTheDropLevel f;
    ASSERT_TRUE(f.ready);
    const engine::Vec4 authored = f.DropColour();
    EXPECT_TRUE(f.drop->GetComponent<engine::RigidBody>()->IsKinematic()) << "held until landed on";
    f.StartPlaying();
    ASSERT_TRUE(f.RunUntilLanded());
    EXPECT_NEAR(f.bottle->GetTransform().Position().x, 3.0f, 0.6f);
    EXPECT_NE(f.DropColour(), authored) << "its activation list changes its colour";
    EXPECT_TRUE(f.Creaking()) << "and starts its sound";
    f.harness.AdvanceSeconds(1.5);
    EXPECT_NEAR(f.DropY(), -0.5f, 0.02f) << "it fell onto its ledge";
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_TRUE(f.bottle->IsGround()) << "the bottle rode it down and stands";
}

// A bottle that falls after the drop block is revived on it: the map's reset puts the block back up
// at once, and the bottle put on it is not thrown.
TEST(FallingBlock, ARevivedBottleStandsOnTheBlockPutBackUp) {
    OnTheDropLevel f;
    ASSERT_TRUE(f.ready);
    const engine::Vec4 authored = f.DropColour();
    f.StartPlaying();
    ASSERT_TRUE(f.RunUntilLanded());
    f.harness.AdvanceSeconds(1.5);
    ASSERT_LT(f.DropY(), -0.4f);
    f.bottle->ResetBottle({5.5f, 1.0f, 0.0f});  // off the block, over the gap before the next
    f.bottle->FrezeeRigibodyBottle(false);
    ASSERT_TRUE(f.RunUntilState(GameState::Lose));

    f.game->Revived();
    EXPECT_FLOAT_EQ(f.bottle->GetTransform().Position().x, 3.0f) << "on the drop block, behind the fall";
    EXPECT_NEAR(f.DropY(), 0.0f, 1e-4f) << "back at its start";
    EXPECT_EQ(f.DropColour(), authored) << "its reset list undid the colour";
    EXPECT_FALSE(f.Creaking());
    float highest = f.bottle->GetTransform().Position().y;
    for (int frame = 0; frame < 120; ++frame) {
        f.harness.StepFrames(1);
        highest = std::max(highest, f.bottle->GetTransform().Position().y);
    }
    EXPECT_LT(highest, 1.2f) << "the bottle was thrown";
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_TRUE(f.bottle->IsGround());
    EXPECT_NEAR(f.DropY(), -0.5f, 0.02f) << "landed on again, it fell again";
}

}  // namespace
