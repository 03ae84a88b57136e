/*
 * Runs a particle effect from a fixture scene in fixed frame steps and checks emission, ageing,
 * expiry and repeatability. The fixture registers types, sets the step, loads the scene and then
 * looks up the smoke effect, in that order. The determinism test instead builds a fresh world per
 * run and compares flat lists of positions and velocities.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RegisterRenderTypes.h"

namespace render_test {
namespace {

using engine::ParticleEffect;
using engine::Vec3;

class ParticleEffectTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/render/fixtures"};
    ParticleEffect* smoke = nullptr;

    void SetUp() override {
        engine::RegisterRenderTypes(h.Registry());
        // An eighth of a second is exact in binary, so steps add up without rounding: 2 frames are
        // 0.25 s and 16 are 2 s.
        h.SetFrameTime(0.125);
        ASSERT_TRUE(h.Load("scenes/showcase"));
        smoke = h.GetWorld().FindObject("Smoke")->GetComponent<ParticleEffect>();
    }
};

// Where each particle is and where it is going.
std::vector<Vec3> Snapshot(const ParticleEffect& effect) {
    // Two entries per particle, position then velocity, so the expected sizes below are twice the
    // particle count.
    std::vector<Vec3> values;
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        values.push_back(p.position);
        values.push_back(p.velocity);
    }
    return values;
}

// Loads the scene in a world of its own, runs it and returns where the smoke's particles are, with
// the effect replayed at the end and a second effect of the default seed added.
struct SmokeRun {
    // Holds copied values, since the world that owns the effects ends with RunSmoke.
    std::vector<Vec3> smoke;
    std::vector<Vec3> defaultSeed;
};
SmokeRun RunSmoke(int frames) {
    engine::Harness h(UPRIGHT_SOURCE_DIR "/tests/engine/render/fixtures");
    engine::RegisterRenderTypes(h.Registry());
    h.SetFrameTime(0.125);
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    EXPECT_TRUE(h.Load("scenes/showcase"));
    h.StepFrames(frames);
    auto* smoke = h.GetWorld().FindObject("Smoke")->GetComponent<ParticleEffect>();
    smoke->Play();
    auto& other = h.GetWorld().CreateObject("Other").AddComponent<ParticleEffect>();
    return {Snapshot(*smoke), Snapshot(other)};
}

TEST(ParticleDeterminismTest, SameSeedGivesTheSameParticlesWithoutTouchingTheGlobalGenerator) {
    // Seeded before both runs; the draw count must still be 0 after them, which shows that effects
    // draw from generators of their own.
    engine::Random::Seed(42);
    const SmokeRun first = RunSmoke(6);
    const SmokeRun second = RunSmoke(6);
    // More than the burst's five particles, so the comparison also covers ones emitted over time.
    ASSERT_GT(first.smoke.size(), 2 * 5u);
    EXPECT_EQ(first.smoke, second.smoke);
    EXPECT_EQ(first.defaultSeed, second.defaultSeed);
    ASSERT_EQ(first.defaultSeed.size(), 2 * 20u);
    EXPECT_EQ(engine::Random::DrawCount(), 0u);
}

TEST_F(ParticleEffectTest, AnotherSeedScattersDifferently) {
    auto& other = h.GetWorld().CreateObject("Other").AddComponent<ParticleEffect>();
    // Asserted because the loop indexes these particles by the smoke's smaller count.
    ASSERT_EQ(other.Particles().size(), 20u);
    for (size_t i = 0; i < smoke->Particles().size(); ++i)
        EXPECT_NE(glm::normalize(other.Particles()[i].velocity),
                  glm::normalize(smoke->Particles()[i].velocity));
}

TEST_F(ParticleEffectTest, ParticlesAgeInWorldSpaceWithinTheSpreadAndExpireAfterEmissionStops) {
    // Directions lie in a cone of 10 degrees around +y, so the y of a unit direction is at least
    // cos 10°, about 0.985.
    const float cosSpread = std::cos(glm::radians(10.0f));
    for (const ParticleEffect::Particle& p : smoke->Particles())
        EXPECT_GE(glm::normalize(p.velocity).y, cosSpread - 1e-6f);

    h.StepFrames(1);
    EXPECT_EQ(smoke->Particles().size(), 6u);  // the burst and 1.25 particles' worth of rate
    smoke->GetTransform().SetPosition(Vec3(10, 0, 0));
    h.StepFrames(1);
    // A reference into the live list, read before the next step changes it.
    const ParticleEffect::Particle& first = smoke->Particles().front();
    EXPECT_FLOAT_EQ(first.age, 0.25f);
    EXPECT_NEAR(glm::length(first.position), 0.25f, 1e-5f);  // left behind at the old place
    EXPECT_FLOAT_EQ(first.size, 0.25f);                      // half-way from 0.4 to 0.1
    EXPECT_FLOAT_EQ(first.color.a, 0.5f);
    EXPECT_NEAR(smoke->Particles().back().position.x, 10.0f, 0.2f);

    h.StepFrames(14);  // 2 s: emission ends
    EXPECT_FALSE(smoke->IsEmitting());
    EXPECT_TRUE(smoke->IsAlive());
    EXPECT_LE(smoke->Particles().size(), 6u);  // a half-second lifetime at 10 per second
    // Four frames are 0.5 s, one full lifetime, so even the last particle emitted is gone.
    h.StepFrames(4);
    EXPECT_TRUE(smoke->Particles().empty());
    EXPECT_FALSE(smoke->IsAlive());
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndClearRemovesEverything) {
    smoke->Stop();
    // 0.25 s is within the 0.5 s lifetime: the burst survives and nothing joins it.
    h.StepFrames(2);
    EXPECT_EQ(smoke->Particles().size(), 5u);
    smoke->Clear();
    EXPECT_FALSE(smoke->IsAlive());
}

}  // namespace
}  // namespace render_test
