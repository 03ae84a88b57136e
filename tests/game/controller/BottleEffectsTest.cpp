/*
 * Drives the bottle's ribbon and particle effects and counts the points and particles they leave.
 * The lab is loaded first, because the components are then added to objects looked up by name in
 * its world. The tests go through the bottle controller's own calls or through play, and read the
 * result from those added components.
 */
#include "engine/assets/Prefab.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "tests/game/controller/BottleFixture.h"

namespace bottle_test {
namespace {

// The lab bottle with a ribbon on its first trail and particles (a burst of 20 living 1 s, the
// defaults) on its three effect objects.
class BottleEffectsTest : public BottleTest {
  protected:
    void SetUp() override {
        LoadLab();
        trail = &Child("Trail0").AddComponent<engine::TrailRenderer>();
        for (const char* name : {"EffectChangeBody", "EffectDie", "EffectSmoke"})
            Child(name).AddComponent<engine::ParticleEffect>();
    }
    engine::ParticleEffect& Particles(const char* effect) {
        return *Child(effect).GetComponent<engine::ParticleEffect>();
    }
    // Carries the bottle along x for a few frames, leaving points behind.
    void Glide() {
        // One frame per move of 0.5, so the ribbon can record along the way; the whole glide
        // covers 2.5.
        for (int i = 0; i < 5; ++i) {
            rig->SetPosition(rig->Position() + Vec3(0.5f, 0.0f, 0.0f));
            h.StepFrames(1);
        }
    }

    engine::TrailRenderer* trail = nullptr;
};

TEST_F(BottleEffectsTest, ShowingTheTrailClearsItsOldPointsHidingKeepsThem) {
    // Kinematic, so gravity does not pull the body away between the position writes.
    rig->SetIsKinematic(true);
    Glide();
    const size_t recorded = trail->Points().size();
    ASSERT_GT(recorded, 2u);
    bottle->ShowTrail(false);
    Glide();
    EXPECT_EQ(trail->Points().size(), recorded) << "hidden: nothing recorded, nothing lost";
    bottle->ShowTrail(true);
    // Cleared by the call itself, before any frame runs. Otherwise the ribbon would stretch from
    // the old points across the 2.5 travelled while hidden.
    EXPECT_TRUE(trail->Points().empty());
    h.StepFrames(1);
    ASSERT_EQ(trail->Points().size(), 1u);
    ExpectVec(trail->Points()[0].position, Child("Trail0").GetTransform().Position());
}

TEST_F(BottleEffectsTest, TheNewSkinEffectPlaysOneBurstEachTime) {
    bottle->PlayEffectNewBody();
    EXPECT_TRUE(Child("EffectChangeBody").ActiveSelf());
    EXPECT_TRUE(Particles("EffectChangeBody").IsEmitting());
    EXPECT_EQ(Particles("EffectChangeBody").Particles().size(), 20u) << "showing and playing: one burst";
    // Half of the particles' 1 s life: the first 20 are still alive when the second burst comes,
    // hence 40.
    h.AdvanceSeconds(0.5);
    bottle->PlayEffectNewBody();  // already showing: plays again from now
    EXPECT_EQ(Particles("EffectChangeBody").Particles().size(), 40u);
}

TEST_F(BottleEffectsTest, TheNewSkinEffectPlaysAlsoParticlesThatDoNotPlayOnEnable) {
    // Switched after SetUp has loaded the lab, which comes from the fixture's own content root.
    h.Cache().SetContentRoot(UPRIGHT_SOURCE_DIR "/tests/game/controller/fixtures");
    auto prefab = h.Cache().Fetch<engine::Prefab>("prefabs/quiet_sparkles");
    ASSERT_TRUE(prefab) << prefab.Error();
    // Hung below the effect object, so the bottle has to start particles in its children too.
    engine::SceneObject* quiet = h.Assets().Instantiate(*prefab.Value(), &Child("EffectChangeBody"));
    ASSERT_NE(quiet, nullptr);
    bottle->PlayEffectNewBody();
    auto& sparkles = *quiet->GetComponent<engine::ParticleEffect>();
    EXPECT_TRUE(sparkles.IsEmitting());
    EXPECT_EQ(sparkles.Particles().size(), 12u);
}

TEST_F(BottleEffectsTest, TheDeathAndSmokeEffectsPlayWhenShown) {
    HoverInPlay(Vec3(6, -9.0f, 0));  // over the floor, away from the block
    ASSERT_TRUE(h.RunUntil([&] { return game->GetGameState() == GameState::Lose; }, 120));
    EXPECT_TRUE(Particles("EffectDie").IsAlive());
    EXPECT_FALSE(Particles("EffectDie").Particles().empty());

    engine::SceneObject& fire = StaticBox("Fire", Vec3(-20, 0, 0), Vec3(1, 1, 1), "Fireplace");
    // Play again after the loss above, and high in the air; the fire stands 20 away, so its
    // contact is handed over by hand.
    HoverInPlay(Vec3(0, 40, 0));
    bottle->OnContactBegin(ContactWith(fire));
    bottle->JumpStart();
    EXPECT_TRUE(Particles("EffectSmoke").IsEmitting());
    EXPECT_EQ(Particles("EffectSmoke").Particles().size(), 20u);
}

}  // namespace
}  // namespace bottle_test
