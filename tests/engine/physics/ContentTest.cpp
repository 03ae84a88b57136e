/*
 * Loads scenes from the fixtures folder through a Harness and checks that physics components take
 * their fields from content and then simulate with them. One test covers good values, from the
 * loaded fields to the logged contacts, and the other covers bad values, which must be replaced
 * with a warning while the load still succeeds. Types have to be registered before a scene is
 * loaded, which the fixture's constructor takes care of.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class ContentTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/physics/fixtures"};

    ContentTest() {
        engine::RegisterPhysicsTypes(h.Registry());
        h.Registry().RegisterComponent<ContactSpy>("ContactSpy");
        // Matches the step length the other physics tests use, so StepFrames(150) covers 3 s.
        h.SetFrameTime(1.0 / 50);
    }
    template <class T>
    T& Find(const char* object) {
        engine::SceneObject* o = h.GetWorld().FindObject(object);
        EXPECT_TRUE(o) << object;
        return *o->GetComponent<T>();
    }
};

TEST_F(ContentTest, PhysicsComponentsReadTheirFieldsFromContentAndSimulate) {
    ASSERT_TRUE(h.Load("scenes/landing"));
    auto& body = Find<engine::RigidBody>("Bottle");
    // Mass, drag and bounciness here differ from the fallbacks named in the bad-values test (1, 0
    // and 0), so a field that was skipped on loading would show up.
    EXPECT_EQ(body.Mass(), 2.0f);
    EXPECT_EQ(body.Drag(), 0.1f);
    EXPECT_EQ(body.AngularDrag(), 0.2f);
    EXPECT_EQ(body.Constraints(), engine::RigidBodyConstraints::FreezeRotation);
    auto& skin = Find<engine::CapsuleCollider>("Skin");
    EXPECT_EQ(skin.Radius(), 0.25f);
    EXPECT_EQ(skin.Height(), 1.2f);
    // The centre is half the capsule's height above the origin, which puts its lower end at the
    // body's origin. That is why a standing body is expected at y = 0 further down.
    EXPECT_EQ(skin.Center(), Vec3(0, 0.6f, 0));
    EXPECT_EQ(skin.Bounciness(), 0.1f);
    EXPECT_EQ(skin.AttachedBody(), &body);
    EXPECT_TRUE(Find<engine::SphereCollider>("Zone").IsTrigger());
    EXPECT_EQ(Find<engine::BoxCollider>("Floor").Size(), Vec3(20, 1, 20));

    ContactSpy& spy = body.Owner().AddComponent<ContactSpy>();
    h.StepFrames(150);
    EXPECT_NEAR(body.Position().y, 0.0f, 0.01f);  // the capsule stands on the floor
    const std::vector<std::string> story = spy.Story();
    // Has to be an ASSERT: the range built below reads the first three entries. Only the start and
    // the end of the story are fixed, since small bounces may add End and Begin pairs between
    // them.
    ASSERT_GE(story.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + 3),
              (std::vector<std::string>{"Enter Zone", "Exit Zone", "Begin Floor"}));
    EXPECT_EQ(story.back(), "Stay Floor");  // after a hop or two: bounciness 0.1
    EXPECT_EQ(spy.lastOtherTag, "Plane");
}

TEST_F(ContentTest, BadValuesInContentAreReplacedByDefaultsWithAWarningNamingObjectAndField) {
    // Must exist before the load, because the warnings are logged while the scene is being read.
    engine::MemoryLogSink log;
    ASSERT_TRUE(h.Load("scenes/bad_values"));
    // Not every bad value falls back to a default: a radius of 0 is raised to the smallest extent,
    // and unknown constraint bits are just ignored.
    const std::vector<std::string> expected = {
        "BoxCollider on 'Floor': friction -3 is out of range; using 0.6",
        "BoxCollider on 'Floor': size.y -1 is not a finite length of 0 or more; using 1",
        "RigidBody on 'Ball': mass -2 is out of range; using 1",
        "RigidBody on 'Ball': drag -1 is out of range; using 0",
        "RigidBody on 'Ball': constraints 4096 has unknown bits; they are ignored",
        "SphereCollider on 'Ball': radius 0 is below the smallest extent; using 0.001",
        "CapsuleCollider on 'Pill': bounciness 2 is out of range; using 0",
        "CapsuleCollider on 'Pill': direction 5 is not 0 (x), 1 (y) or 2 (z); using 1",
    };
    for (const std::string& text : expected)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, text)) << text;
    auto& ball = Find<engine::RigidBody>("Ball");
    EXPECT_EQ(ball.Mass(), 1.0f);
    h.StepFrames(100);
    EXPECT_NEAR(ball.Position().y, 0.0f + engine::Collider::kMinimumExtent, 0.01f);  // a speck on the floor
}

}  // namespace
}  // namespace physics_test
