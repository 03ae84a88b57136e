/*
 * Checks that physics setters refuse bad input without disturbing what was there, and that a box
 * with no thickness still works as a floor. The first test runs a table of setter calls against a
 * handful of components, counting warnings and comparing each value with its default, then steps
 * the world to show that it still simulates. The second follows a zero size through its warning
 * and correction to a ball coming to rest on it.
 */
#include <cmath>
#include <functional>

#include "engine/core/MemoryLogSink.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class ValidationTest : public PhysicsTest {};

TEST_F(ValidationTest, InvalidValuesAreRefusedWithAWarningAndThePreviousValueStays) {
    engine::SceneObject& o = world.CreateObject("Thing");
    auto& body = o.AddComponent<engine::RigidBody>();
    auto& box = o.AddComponent<engine::BoxCollider>();
    // The ball and the pill stand at x = 10 and 20, out of the way of the falling body at the
    // origin.
    auto& sphere = Box("Ball", {10, 0, 0}).AddComponent<engine::SphereCollider>();
    auto& capsule = Box("Pill", {20, 0, 0}).AddComponent<engine::CapsuleCollider>();
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> unchanged;
    };
    // No setter in the table is expected to succeed, so each value compared is still the default,
    // such as mass 1 or friction 0.6. The row for layer 32 has no value of its own to read back
    // and checks instead that layer 0 still collides with itself.
    const Case cases[] = {
        {"negative mass", [&] { body.SetMass(-1); }, [&] { return body.Mass() == 1.0f; }},
        {"zero mass", [&] { body.SetMass(0); }, [&] { return body.Mass() == 1.0f; }},
        {"mass not a number", [&] { body.SetMass(nan); }, [&] { return body.Mass() == 1.0f; }},
        {"negative drag", [&] { body.SetDrag(-0.5f); }, [&] { return body.Drag() == 0.0f; }},
        {"endless angular drag", [&] { body.SetAngularDrag(INFINITY); },
         [&] { return body.AngularDrag() == 0.05f; }},
        {"negative friction", [&] { box.SetFriction(-1); }, [&] { return box.Friction() == 0.6f; }},
        {"bounciness above 1", [&] { box.SetBounciness(1.5f); }, [&] { return box.Bounciness() == 0.0f; }},
        {"negative box edge",
         [&] {
             box.SetSize({1, -2, 1});
         },
         [&] { return box.Size() == Vec3(1.0f); }},
        {"centre not finite",
         [&] {
             box.SetCenter({0, nan, 0});
         },
         [&] { return box.Center() == Vec3(0.0f); }},
        {"radius not a number", [&] { sphere.SetRadius(nan); }, [&] { return sphere.Radius() == 0.5f; }},
        {"capsule axis 3", [&] { capsule.SetDirection(3); }, [&] { return capsule.Direction() == 1; }},
        {"layer 32", [&] { physics.SetLayerCollision(32, 0, false); },
         [&] { return physics.LayersCollide(0, 0); }},
        {"gravity not finite",
         [&] {
             physics.SetGravity({0, nan, 0});
         },
         [&] { return physics.Gravity() == Vec3(0, -9.81f, 0); }},
    };
    for (const Case& c : cases) {
        // A new sink for each row, so that exactly one warning means one from this setter, not a
        // total that grows over the table.
        engine::MemoryLogSink log;
        c.set();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.name;
        EXPECT_TRUE(c.unchanged()) << c.name;
    }
    Steps(2);  // the simulation carries on with what it has
    // The refused masses and gravity left the defaults in force, so the body must have started to
    // fall from y = 0.
    EXPECT_LT(body.Position().y, 0.0f);
}

TEST_F(ValidationTest, AZeroSizedBoxBecomesAMillimetreThickAndStillCatchesWhatFalls) {
    engine::MemoryLogSink log;
    engine::SceneObject& sheet = Box("Sheet", {0, 0, 0}, {10, 0, 10});
    // The warning names the component, the object and the edge at fault, so the message alone is
    // enough to find the box.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BoxCollider on 'Sheet': size.y 0"));
    // Only the zero edge is raised to the minimum; the two edges of 10 stay as given.
    EXPECT_EQ(sheet.GetComponent<engine::BoxCollider>()->Size(),
              Vec3(10, engine::Collider::kMinimumExtent, 10));
    engine::RigidBody& ball = world.CreateObject("Ball").AddComponent<engine::RigidBody>();
    ball.Owner().AddComponent<engine::SphereCollider>();
    ball.SetPosition({0, 2, 0});
    Steps(100);
    // At rest the centre is one radius above the sheet's top: 0.5 for the ball plus 0.0005, half
    // of the sheet's millimetre. A ball that fell through would be far below this.
    EXPECT_NEAR(ball.Position().y, 0.5f + 0.0005f, 0.01f);
}

}  // namespace
}  // namespace physics_test
