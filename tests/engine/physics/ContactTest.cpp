/*
 * Drives a world through fixed steps of 1/50 s and checks which contact and trigger callbacks go
 * out, in what order and with what data. ContactSpy components, added to one or both sides before
 * the stepping starts, log each callback, and the tests compare either the raw log or its folded
 * Story. The table-driven tests build a new world per case, while the others share the fixture's
 * world within one test. The closing tests look at motion instead: how a kinematic body carries,
 * turns or leaves alone the box resting on it.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using Story = std::vector<std::string>;

class ContactTest : public PhysicsTest {
  protected:
    // A bottle as the game builds it: the body on the bottle object, its collider on a child.
    engine::RigidBody& Bottle(const Vec3& position) {
        engine::SceneObject& bottle = world.CreateObject("Bottle");
        bottle.GetTransform().SetPosition(position);
        engine::RigidBody& body = bottle.AddComponent<engine::RigidBody>();
        body.SetConstraints(engine::RigidBodyConstraints::FreezeRotation);
        // The skin is one unit tall and centred half a unit up, so the body's origin sits at the
        // bottle's base and a standing bottle has y = 0. Box sets a world position, hence the
        // added offset although the skin is a child.
        Box("Skin", position + Vec3(0, 0.5f, 0), {0.5f, 1, 0.5f}, &bottle);
        return body;
    }
};

TEST_F(ContactTest, ALandingBeginsContinuesEveryStepAndEndsWhenTheBodyJumpsAway) {
    ContactSpy& floor = Floor().AddComponent<ContactSpy>();
    engine::RigidBody& bottle = Bottle({0, 2, 0});
    ContactSpy& heard = bottle.Owner().AddComponent<ContactSpy>();
    // Stops right after the step that logs the first event, so the count below starts at exactly
    // one: 1 Begin + 50 Stays = 51.
    ASSERT_TRUE(StepUntil([&] { return !heard.events.empty(); }));
    EXPECT_EQ(heard.events.front(), "Begin Floor");
    Steps(50);
    EXPECT_EQ(heard.events.size(), 51u);  // one stay per step
    // Subtracting the current velocity cancels what is left of the landing, so with a mass of 1
    // the bottle leaves at 8 units per second upward. Three steps at that speed lift it nearly
    // half a unit, well clear of the floor.
    bottle.AddForce(Vec3(0, 8, 0) - bottle.Velocity(), engine::ForceMode::Impulse);
    Steps(3);
    EXPECT_EQ(heard.Story(), (Story{"Begin Floor", "Stay Floor", "End Floor"}));
    EXPECT_EQ(floor.Story(), (Story{"Begin Skin", "Stay Skin", "End Skin"}));
}

TEST_F(ContactTest, AChildColliderReportsTheBodyOfItsParentAndTheBodyObjectHearsIt) {
    ContactSpy& floor = Floor().AddComponent<ContactSpy>();
    engine::RigidBody& bottle = Bottle({0, 2, 0});
    ContactSpy& onBody = bottle.Owner().AddComponent<ContactSpy>();
    ContactSpy& onSkin = bottle.Owner().FindChild("Skin")->AddComponent<ContactSpy>();
    // No further step follows the first contact, which is why both spies on the bottle are
    // expected to hold a single Begin and no Stay.
    ASSERT_TRUE(StepUntil([&] { return !floor.events.empty(); }));

    EXPECT_EQ(floor.events.front(), "Begin Skin");
    EXPECT_EQ(floor.lastOtherBody, &bottle);
    EXPECT_EQ(floor.lastOtherBodyObject, "Bottle");
    EXPECT_EQ(bottle.Owner().FindChild("Skin")->GetComponent<engine::BoxCollider>()->AttachedBody(), &bottle);
    // Seen from the bottle, the other side is a static collider: it has no body, so the pointer is
    // null and the body object falls back to the floor itself. The spy on the child and the one on
    // the body must get the same report.
    for (ContactSpy* side : {&onBody, &onSkin}) {
        EXPECT_EQ(side->events, (std::vector<std::string>{"Begin Floor"}));
        EXPECT_EQ(side->lastOtherBody, nullptr);
        EXPECT_EQ(side->lastOtherBodyObject, "Floor");
    }
}

TEST_F(ContactTest, SwappingTheChildCollidersOfABodyEndsOneContactAndBeginsTheOther) {
    ContactSpy& floor = Floor().AddComponent<ContactSpy>();
    engine::RigidBody& bottle = Bottle({0, 0, 0});
    engine::SceneObject& skinA = *bottle.Owner().FindChild("Skin");
    skinA.SetName("SkinA");
    engine::SceneObject& skinB = Box("SkinB", {0, 0.5f, 0}, {0.5f, 1, 0.5f}, &bottle.Owner());
    skinB.SetActive(false);
    Steps(10);
    // Both switches happen between two steps, so the body never goes through a step without a
    // collider and does not sink. The old skin's End must come before the new skin's Begin.
    skinA.SetActive(false);
    skinB.SetActive(true);
    Steps(10);
    EXPECT_EQ(floor.Story(), (Story{"Begin SkinA", "Stay SkinA", "End SkinA", "Begin SkinB", "Stay SkinB"}));
    EXPECT_NEAR(bottle.Position().y, 0.0f, 0.01f);

    skinB.SetActive(false);  // a body with no collider falls through everything
    // Ten steps are 0.2 s, in which a free fall at 9.81 covers about 0.2 units, twice the drop
    // asked for below.
    Steps(10);
    EXPECT_EQ(floor.events.back(), "End SkinB");
    EXPECT_LT(bottle.Position().y, -0.1f);
}

TEST_F(ContactTest, AContactTellsPointsNormalsTagAndImpactVelocity) {
    engine::SceneObject& floorObject = Floor();
    floorObject.SetTag("Plane");
    ContactSpy& floor = floorObject.AddComponent<ContactSpy>();
    engine::RigidBody& box = DynamicBox("Box", {0, 2, 0});
    ContactSpy& spy = box.Owner().AddComponent<ContactSpy>();
    ASSERT_TRUE(StepUntil([&] { return !spy.events.empty(); }));

    EXPECT_EQ(spy.lastOtherTag, "Plane");
    ASSERT_FALSE(spy.lastPoints.empty());
    for (const engine::ContactPoint& p : spy.lastPoints) {
        EXPECT_NEAR(glm::distance(p.normal, Vec3(0, 1, 0)), 0.0f, 1e-4f);  // from the floor toward the box
        EXPECT_NEAR(p.point.y, 0.0f, 1e-3f);                               // on the floor's surface
        EXPECT_LE(p.separation, engine::kTouchDistance);
    }
    // The box's lower face starts 1.5 units above the floor, and at gravity 9.81 that gives sqrt(2
    // * 9.81 * 1.5), about 5.4 units per second. The contact must therefore carry the speed before
    // the impact was resolved, not the speed near zero after it.
    EXPECT_LT(spy.lastRelativeVelocity.y, -5.0f);
    ASSERT_FALSE(floor.lastPoints.empty());
    // Each side gets the contact from its own point of view: the floor sees the normal pointing
    // down and the relative velocity exactly negated.
    EXPECT_NEAR(floor.lastPoints.front().normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(floor.lastRelativeVelocity, -spy.lastRelativeVelocity);
}

TEST(ContactEnds, WhenOneSideIsDisabledDestroyedOrMadeATrigger) {
    struct Case {
        const char* name;
        std::function<void(engine::World&, engine::SceneObject& box)> act;
        Story tail;  // the floor's last events
    };
    const Case cases[] = {
        {"collider disabled",
         [](engine::World&, engine::SceneObject& b) {
             b.GetComponent<engine::BoxCollider>()->SetEnabled(false);
         },
         {"End Box"}},
        {"object deactivated",
         [](engine::World&, engine::SceneObject& b) { b.SetActive(false); },
         {"End Box"}},
        {"object destroyed", [](engine::World& w, engine::SceneObject& b) { w.Destroy(b); }, {"End Box"}},
        {"object destroyed at once",
         [](engine::World& w, engine::SceneObject& b) { w.DestroyImmediate(b); },
         {"End Box"}},
        {"collider destroyed",
         [](engine::World& w, engine::SceneObject& b) { w.Destroy(*b.GetComponent<engine::BoxCollider>()); },
         {"End Box"}},
        {"made a trigger",
         [](engine::World&, engine::SceneObject& b) {
             b.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
         },
         {"End Box", "Enter Box"}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one ending from affecting the next. The box starts with
        // its lower face on the floor's top, so it touches without a fall.
        engine::World world;
        auto& floorObject = world.CreateObject("Floor");
        floorObject.GetTransform().SetPosition({0, -0.5f, 0});
        floorObject.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
        ContactSpy& floor = floorObject.AddComponent<ContactSpy>();
        auto& box = world.CreateObject("Box");
        box.GetTransform().SetPosition({0, 0.5f, 0});
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<engine::RigidBody>();
        for (int i = 0; i < 10; ++i)
            world.Step(1.0 / 50);
        ASSERT_EQ(floor.Story(), (Story{"Begin Box", "Stay Box"})) << c.name;

        c.act(world, box);
        for (int i = 0; i < 3; ++i)
            world.Step(1.0 / 50);
        Story story = floor.Story();
        // Drops the Begin and the folded Stay asserted above. Further Stays logged before the
        // contact ends fold into that same entry, so a destruction that takes effect later gives
        // the same tail as an immediate one.
        story.erase(story.begin(), story.begin() + 2);
        EXPECT_EQ(story, c.tail) << c.name;
    }
}

// Destroys what touches it, at once, from inside the callback.
class Crusher : public engine::Component, public engine::ContactReceiver {
  public:
    void OnContactBegin(const engine::Contact& c) override {
        // The destroyed object is the one this contact refers to, so nothing may be read from the
        // contact after this call.
        GetWorld().DestroyImmediate(c.OtherBodyObject());
    }
};

TEST_F(ContactTest, ACallbackMayDestroyTheOtherSideAtOnce) {
    engine::SceneObject& floor = Floor();
    // The Crusher is added ahead of the spy, and the expected log depends on that order: the box
    // is gone before the spy's turn to hear the Begin, which leaves it only the End.
    floor.AddComponent<Crusher>();
    ContactSpy& after = floor.AddComponent<ContactSpy>();
    DynamicBox("Box", {0, 0.5f, 0});
    DynamicBox("Other", {3, 0.5f, 0});
    Steps(3);
    EXPECT_EQ(world.FindObject("Box"), nullptr);
    EXPECT_EQ(world.FindObject("Other"), nullptr);
    // The end of each contact went out while the box still existed; its begin then reached no one else.
    EXPECT_EQ(after.events, (std::vector<std::string>{"End Box", "End Other"}));
}

TEST_F(ContactTest, ABodyMadeKinematicStopsTouchingStaticColliders) {
    ContactSpy& floor = Floor().AddComponent<ContactSpy>();
    engine::RigidBody& box = DynamicBox("Box", {0, 0.5f, 0});
    Steps(5);
    // Turning kinematic ends the contact although nothing has moved, and turning back starts a new
    // one with its own Begin instead of resuming the old Stays.
    box.SetIsKinematic(true);
    Steps(2);
    box.SetIsKinematic(false);
    Steps(2);
    EXPECT_EQ(floor.Story(), (Story{"Begin Box", "Stay Box", "End Box", "Begin Box", "Stay Box"}));
}

TEST_F(ContactTest, TriggersReportEnterAndExitAndLetBodiesThrough) {
    Floor();
    // The zone spans y from 2.5 to 3.5. The box leaves it once its centre is below 2, still 1.5
    // above its resting height, so the Exit has to come before the floor's Begin.
    engine::SceneObject& zone = Box("Zone", {0, 3, 0}, {4, 1, 4});
    zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    ContactSpy& zoneSpy = zone.AddComponent<ContactSpy>();
    engine::RigidBody& box = DynamicBox("Box", {0, 6, 0});
    ContactSpy& boxSpy = box.Owner().AddComponent<ContactSpy>();
    Steps(150);
    EXPECT_EQ(zoneSpy.events, (std::vector<std::string>{"Enter Box", "Exit Box"}));
    EXPECT_EQ(boxSpy.Story(), (Story{"Enter Zone", "Exit Zone", "Begin Floor", "Stay Floor"}));
    EXPECT_NEAR(box.Position().y, 0.5f, 0.01f);
}

TEST_F(ContactTest, KinematicBodiesEnterTriggersButTouchNothingStatic) {
    engine::SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    ContactSpy& zoneSpy = zone.AddComponent<ContactSpy>();
    // The wall stands right in the mover's path, so its empty log shows that the overlap went
    // unreported, not that the two missed each other.
    ContactSpy& wallSpy = Box("Wall", {3, 0, 0}).AddComponent<ContactSpy>();
    engine::RigidBody& mover = DynamicBox("Mover", {6, 0, 0});
    mover.SetIsKinematic(true);
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.2 take the mover from x = 6 to x = -6, through the wall at 3 and out of
        // the far side of the zone.
        mover.GetTransform().Translate({-0.2f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneSpy.events, (std::vector<std::string>{"Enter Mover", "Exit Mover"}));
    EXPECT_TRUE(wallSpy.events.empty());
}

TEST(LayerMatrix, ContactsAndTriggersHonourIt) {
    struct Case {
        const char* name;
        bool beforeLanding;  // the layers stop colliding from the start, or while the box rests
    };
    for (const Case& c : {Case{"from the start", true}, Case{"changed at run time", false}}) {
        engine::World world;
        auto& physics = world.Service<engine::PhysicsWorld>();
        auto& floorObject = world.CreateObject("Floor");
        floorObject.GetTransform().SetPosition({0, -0.5f, 0});
        floorObject.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
        ContactSpy& floor = floorObject.AddComponent<ContactSpy>();
        auto& zone = world.CreateObject("Zone");
        // The zone covers y from -2 to 2, so the box is inside it from the start in both cases.
        zone.AddComponent<engine::BoxCollider>().SetSize({20, 4, 20});
        zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        ContactSpy& zoneSpy = zone.AddComponent<ContactSpy>();
        // Floor and zone share a layer, so the single matrix entry switched off below governs both
        // the contact and the trigger.
        floorObject.SetLayer(9);
        zone.SetLayer(9);
        auto& box = world.CreateObject("Box");
        box.GetTransform().SetPosition({0, c.beforeLanding ? 1.0f : 0.5f, 0});
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<engine::RigidBody>();
        if (c.beforeLanding) {
            box.SetLayer(8);
        } else {
            for (int i = 0; i < 5; ++i)
                world.Step(1.0 / 50);
            box.SetLayer(8);  // as a level object does when activated
        }
        // In the first case no step has run yet, so neither spy may hear anything. In the second
        // the pair is already touching, and the change itself must end it.
        physics.SetLayerCollision(8, 9, false);
        for (int i = 0; i < 30; ++i)
            world.Step(1.0 / 50);
        EXPECT_LT(box.GetTransform().Position().y, -0.5f) << c.name;  // fell through
        const Story expected = c.beforeLanding ? Story{} : Story{"Begin Box", "Stay Box", "End Box"};
        EXPECT_EQ(floor.Story(), expected) << c.name;
        // The Exit comes from the matrix, not from the fall: 30 steps at gravity 9.81 drop the box
        // about 1.8 units, from 0.5 to about -1.3, where it is still within the zone.
        const Story zoneExpected = c.beforeLanding ? Story{} : Story{"Enter Box", "Exit Box"};
        EXPECT_EQ(zoneSpy.Story(), zoneExpected) << c.name;
    }
}

TEST_F(ContactTest, ALayerChangeThatStillCollidesKeepsTheContactGoing) {
    engine::SceneObject& block = Box("Block", {0, -0.5f, 0}, {4, 1, 4});
    ContactSpy& spy = block.AddComponent<ContactSpy>();
    DynamicBox("Box", {0, 0.5f, 0});
    Steps(5);
    block.SetLayer(12);  // an activated level object changes layer under the bottle
    Steps(5);
    EXPECT_EQ(spy.Story(), (Story{"Begin Box", "Stay Box"}));
    // Ten steps give one Begin and nine Stays, so the layer change may not cost even one step of
    // contact.
    EXPECT_EQ(spy.events.size(), 10u);
}

TEST_F(ContactTest, AKinematicPlatformMovedByItsTransformCarriesWhatRestsOnIt) {
    engine::RigidBody& platform = DynamicBox("Platform", {0, 0, 0}, {4, 0.5f, 4});
    platform.SetIsKinematic(true);
    // The platform's top is at 0.25 and the box is one unit tall, so at 0.75 it starts exactly in
    // contact.
    engine::RigidBody& box = DynamicBox("Box", {0, 0.75f, 0});
    Steps(20);
    const float start = box.Position().x;
    for (int i = 0; i < 60; ++i) {  // 1 unit per second for 1.2 s
        platform.GetTransform().Translate({0.02f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(box.Position().x - start, 1.2f, 0.1f);
    EXPECT_NEAR(box.Velocity().x, 1.0f, 0.15f);

    // Read as motion, half a unit in one step would be 25 units per second. The box stays above
    // the platform, whose half width is 2, and must come to rest instead of being dragged along.
    platform.SetPosition(platform.Position() + Vec3(0.5f, 0, 0));  // a jump, not a motion
    for (int i = 0; i < 30; ++i)
        Steps(1);
    EXPECT_NEAR(box.Velocity().x, 0.0f, 0.05f);
}

TEST_F(ContactTest, AKinematicBodyThatJumpsThrowsNothingItLandsUnder) {
    engine::RigidBody& block = DynamicBox("Block", {0, -5, 0}, {4, 0.5f, 4});
    block.SetIsKinematic(true);
    Steps(5);
    // Created only after the steps above, so it has not begun to fall when the block arrives
    // beneath it.
    engine::RigidBody& box = DynamicBox("Box", {0, 0.75f, 0});
    block.SetPosition({0, 0, 0});  // five metres up in one go, right under the box
    float fastest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        // The peak over all steps is kept because a brief kick could have died down by the last
        // one.
        fastest = std::max(fastest, glm::length(box.Velocity()));
    }
    EXPECT_LT(fastest, 0.5f);
    EXPECT_NEAR(box.Position().y, 0.75f, 0.02f);
}

TEST_F(ContactTest, AKinematicBlockTurnedByItsTransformTurnsWhatRestsOnIt) {
    engine::RigidBody& block = DynamicBox("Block", {0, 0, 0}, {6, 0.5f, 6});
    block.SetIsKinematic(true);
    engine::RigidBody& box = DynamicBox("Box", {2, 0.75f, 0}, Vec3(0.5f));
    // The box starts a quarter unit above the block's top, and these 0.4 s let it drop and settle
    // before the turn begins.
    Steps(20);
    for (int i = 1; i <= 100; ++i) {  // a quarter turn about y in two seconds
        block.GetTransform().SetEulerAngles({0, 90.0f * i / 100, 0});
        Steps(1);
    }
    Steps(10);  // the turn is over: the box comes to rest with it
    const Vec3 p = box.Position();
    // A positive turn about y carries +x towards -z, so the box should go from (2, 0) to (0, -2)
    // in x and z, and negating z makes that read as +90 degrees. The radius check below shows that
    // it did not slide outward.
    EXPECT_NEAR(std::atan2(-p.z, p.x) * 180.0f / 3.14159265f, 90.0f, 3.0f);
    EXPECT_NEAR(std::hypot(p.x, p.z), 2.0f, 0.1f);
}

}  // namespace
}  // namespace physics_test
