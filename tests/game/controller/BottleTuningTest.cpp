#include <algorithm>
#include <string>

#include "engine/assets/Prefab.h"
#include "tests/game/controller/BottleFixture.h"

namespace bottle_test {
namespace {

// The shipped bottle (content/prefabs/bottle.json) on a level of three blocks 1.5 m wide whose
// centres are 3 m apart, so one gap of 1.5 m separates neighbours; the bottle starts on Block0.
class BottleTuningTest : public BottleTest {
  protected:
    struct Flight {
        std::string landedOn;  // the activated block, or the state it ended in
        float x = 0.0f;
        float apex = 0.0f;     // highest centre height above the start
        double seconds = 0.0;  // from the first tap to the landing
    };

    void SetUp() override {
        auto scene = h.Load("scenes/tuning");
        ASSERT_TRUE(scene) << scene.Error();
        game = h.GetWorld().FindObject("GameManager")->GetComponent<Upright::GameManager>();
        h.Cache().SetContentRoot(UPRIGHT_SOURCE_DIR "/content");
        auto prefab = h.Cache().Load<engine::Prefab>("prefabs/bottle");
        ASSERT_TRUE(prefab) << prefab.Error();
        engine::SceneObject* object = h.Assets().Instantiate(*prefab.Value());
        ASSERT_TRUE(object);
        bottle = object->GetComponent<BottleController>();
        ASSERT_TRUE(bottle);
        rig = bottle->BottleRig();

        // As in the game: placed at (0, 3, 0), the bottle drops onto the first block before play.
        game->ChangeGameState(GameState::Start);
        h.AdvanceSeconds(1.5);
        ASSERT_NEAR(rig->Position().y, 0.5f, 0.02f);
        game->ChangeGameState(GameState::Play);
    }

    std::string ActivatedBlock() {
        for (const char* name : {"Block0", "Block1", "Block2"})
            if (h.GetWorld().FindObject(name)->GetComponent<Upright::BoxObject>()->IsActived())
                return name;
        return "";
    }

    // Taps now and, when secondTap is given, again that many seconds later; flies until a landing or
    // a loss.
    Flight Fly(std::optional<double> secondTap = std::nullopt) {
        Flight flight;
        const float startY = rig->Position().y;
        const double start = h.GetWorld().GetTime().GameTime();
        Tap();
        bool tapped = !secondTap;
        for (int frame = 0; frame < 300; ++frame) {
            if (bottle->IsGround() || game->GetGameState() != GameState::Play)
                break;
            flight.apex = std::max(flight.apex, rig->Position().y - startY);
            if (!tapped && h.GetWorld().GetTime().GameTime() - start >= *secondTap) {
                Tap();
                tapped = true;
                continue;
            }
            h.StepFrames(1);
        }
        flight.seconds = h.GetWorld().GetTime().GameTime() - start;
        flight.x = rig->Position().x;
        flight.landedOn = game->GetGameState() == GameState::Play ? ActivatedBlock() : "lost";
        return flight;
    }

    void Record(const Flight& flight) {
        RecordProperty("apex_m", std::to_string(flight.apex));
        RecordProperty("flight_s", std::to_string(flight.seconds));
        RecordProperty("landing_x", std::to_string(flight.x));
    }
    void ExpectStandingUpright() {
        h.AdvanceSeconds(1.0);
        EXPECT_NEAR(std::abs(glm::dot(rig->Rotation(), engine::kIdentityRotation)), 1.0f, 1e-3f);
        EXPECT_EQ(game->GetGameState(), GameState::Play);
    }
};

TEST_F(BottleTuningTest, AFirstJumpCarriesTheBottleOverOneGapInAPleasantArc) {
    const Flight flight = Fly();
    Record(flight);
    EXPECT_EQ(flight.landedOn, "Block1");
    EXPECT_NEAR(flight.x, 3.0f, 0.4f);
    EXPECT_GT(flight.apex, 1.0f);
    EXPECT_LT(flight.apex, 2.0f);
    EXPECT_GT(flight.seconds, 0.6);
    EXPECT_LT(flight.seconds, 1.0);
    ExpectStandingUpright();
}

class BottleDoubleJumpTuningTest : public BottleTuningTest, public ::testing::WithParamInterface<double> {};

// The first arc tops out 0.38 s after the tap; a double tap a little early or late still makes it.
TEST_P(BottleDoubleJumpTuningTest, ADoubleJumpNearTheTopOfTheArcReachesTheBlockTwoGapsAway) {
    const Flight flight = Fly(GetParam());
    Record(flight);
    EXPECT_EQ(flight.landedOn, "Block2");
    EXPECT_NEAR(flight.x, 6.0f, 0.5f);
    ExpectStandingUpright();
}

INSTANTIATE_TEST_SUITE_P(SecondTapAfterSeconds, BottleDoubleJumpTuningTest,
                         ::testing::Values(0.3, 0.38, 0.46));

}  // namespace
}  // namespace bottle_test
