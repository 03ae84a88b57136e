// One physics step and one downward sphere cast of a typical level, through the engine's physics layer
// and on a bare Bullet world built the same way, so that the overhead ratio is measured in one run.
//
// The level: 50 static and 10 kinematic boxes in a row, 3 trigger zones, and one bottle-like dynamic
// body (a body with its box collider on a child) that jumps straight up every 40 steps and lands on
// the first block again.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/FixedIterations.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::Vec3;

// Both levels are built from these constants and the position functions below, so a change here
// reaches the engine's world and the bare one alike. The bare shapes' sizes are the exception:
// they are written out by hand in BareLevel.
constexpr int kStaticBoxes = 50;
constexpr int kKinematicBoxes = 10;
constexpr int kTriggers = 3;
// Counted in steps: 40 steps of 0.02 s put 0.8 s between jumps.
constexpr int kJumpEvery = 40;
constexpr float kStep = 1.0f / 50.0f;
const Vec3 kBlockSize(1.0f, 1.0f, 1.0f);
const Vec3 kBottleSize(0.4f, 1.0f, 0.4f);
constexpr int kBottleLayer = 8;

// Blocks one unit wide at a spacing of 1.5 leave gaps of 0.5. Block 0 is centred on the origin and
// block 59, the last, is at x = 88.5.
Vec3 BoxPosition(int i) {
    return {1.5f * static_cast<float>(i), 0.0f, 0.0f};
}
Vec3 TriggerPosition(int i) {
    return {4.5f * static_cast<float>(i), 3.0f, 0.0f};
}
// The bottle's origin is at its feet. A block's top is at y = 0.5, so the body starts there, and
// its collider, one unit tall and centred 0.5 above the origin, spans y from 0.5 to 1.5.
const Vec3 kBottleStart(0.0f, 0.5f, 0.0f);

// ---------------------------------------------------------------- through the engine

struct EngineLevel {
    engine::World world;
    engine::RigidBody* bottle = nullptr;
    int steps = 0;

    EngineLevel() {
        for (int i = 0; i < kStaticBoxes + kKinematicBoxes; ++i) {
            auto& block = world.CreateObject("Block");
            block.GetTransform().SetPosition(BoxPosition(i));
            block.AddComponent<engine::BoxCollider>().SetSize(kBlockSize);
            // Blocks 0 to 49 have just a collider; blocks 50 to 59, from x = 75 on, also get a
            // kinematic body. BareLevel splits the row at the same index.
            if (i >= kStaticBoxes)
                block.AddComponent<engine::RigidBody>().SetIsKinematic(true);
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto& zone = world.CreateObject("Zone");
            zone.GetTransform().SetPosition(TriggerPosition(i));
            zone.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        }
        auto& root = world.CreateObject("Bottle");
        root.SetLayer(kBottleLayer);
        root.GetTransform().SetPosition(kBottleStart);
        bottle = &root.AddComponent<engine::RigidBody>();
        bottle->SetConstraints(engine::RigidBodyConstraints::FreezeRotation);
        auto& skin = world.CreateObject("Skin", &root);
        // The collider sits on this child, so the child needs the bottle's layer as well as the
        // root; the landing probe looks at layer 0 alone.
        skin.SetLayer(kBottleLayer);
        skin.GetTransform().SetLocalPosition({0, 0.5f, 0});
        skin.AddComponent<engine::BoxCollider>().SetSize(kBottleSize);
        // One step during construction keeps the first step's work out of the timings. It is also
        // the only step the sphere cast benchmark's world gets.
        world.Step(kStep);
    }
    // Not inlined, so that callgrind can count one step (bench/README.md).
    [[gnu::noinline]] void Step() {
        // The count rises before the test, so the first jump comes on the 40th call, not the
        // first. The constructor's step is not counted. BareLevel counts the same way, which keeps
        // the two runs comparable.
        if (++steps % kJumpEvery == 0)
            bottle->AddForce(Vec3(0, 5, 0) - bottle->Velocity(), engine::ForceMode::Impulse);
        world.Step(kStep);
    }
};

// ---------------------------------------------------------------- bare Bullet

struct BareLevel {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world is built from the addresses of the four members above, so they have to stay
    // declared before it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet takes half extents: 0.5 here is kBlockSize's 1, and 0.2, 0.5, 0.2 below are half of
    // kBottleSize. Change these together with those constants.
    btBoxShape block{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape skinShape{btVector3(0.2f, 0.5f, 0.2f)};
    btCompoundShape bottleShape;
    // Bullet's world keeps plain pointers to what is added and does not own it; the owners are
    // these containers and the bottle's pointer.
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> kinematics;
    std::unique_ptr<btRigidBody> bottle;
    int steps = 0;

    static btTransform At(const Vec3& p) {
        return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    }

    BareLevel() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // By default Bullet recomputes the bounds of all objects in each step. Turned off, it does
        // so just for active ones, so the sleeping static boxes cost nothing there.
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < kStaticBoxes; ++i)
            AddStatic(BoxPosition(i), false);
        for (int i = 0; i < kTriggers; ++i)
            AddStatic(TriggerPosition(i), true);
        for (int i = kStaticBoxes; i < kStaticBoxes + kKinematicBoxes; ++i) {
            auto body = std::make_unique<btRigidBody>(0.0f, nullptr, &block);
            // A massless body is marked static; a kinematic one must not be, or it carries nothing.
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            // The position is set before the body is added, because adding it computes its bounds
            // for the broadphase. With no filter given, Bullet puts a kinematic body in the static
            // group, so SphereCast's mask covers these blocks too.
            body->setWorldTransform(At(BoxPosition(i)));
            world.addRigidBody(body.get());
            kinematics.push_back(std::move(body));
        }
        // The compound shape lifts the box by 0.5 and so leaves the body's origin at the feet, as
        // the Skin child does in EngineLevel.
        bottleShape.addChildShape(At({0, 0.5f, 0}), &skinShape);
        btVector3 inertia;
        bottleShape.calculateLocalInertia(1.0f, inertia);
        bottle = std::make_unique<btRigidBody>(1.0f, nullptr, &bottleShape, inertia);
        bottle->setWorldTransform(At(kBottleStart));
        // No contact can turn the bottle, which matches FreezeRotation on the engine's side.
        bottle->setAngularFactor(btVector3(0, 0, 0));
        // A resting body would otherwise fall asleep, and in Bullet an impulse alone does not wake
        // it.
        bottle->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bottle.get());
        // With zero substeps allowed, Bullet advances by exactly the time passed in, in a single
        // step, with no leftover time carried over.
        world.stepSimulation(kStep, 0, kStep);
    }
    void AddStatic(const Vec3& p, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&block);
        // Shape and position must be set before the object is added: its bounds are computed then,
        // and are not refreshed in later steps because it sleeps.
        object->setWorldTransform(At(p));
        if (trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(ISLAND_SLEEPING);  // static: no bounds update per step
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(object));
    }
    [[gnu::noinline]] void Step() {
        // The body's mass is 1, so an impulse equals a change of velocity. Taking off the present
        // velocity leaves exactly 5 upwards: a bottle falling at 2 gets an impulse of 7.
        if (++steps % kJumpEvery == 0)
            bottle->applyCentralImpulse(btVector3(0, 5, 0) - bottle->getLinearVelocity());
        world.stepSimulation(kStep, 0, kStep);
    }
    bool SphereCast(const btVector3& from, float radius, float distance) {
        btSphereShape sphere(radius);
        const btVector3 to = from - btVector3(0, distance, 0);
        btCollisionWorld::ClosestConvexResultCallback result(from, to);
        // Bullet checks the filter both ways. The blocks' own mask leaves out the static group, so
        // a cast in that group would miss them; the default group passes.
        result.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
        result.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
        world.convexSweepTest(&sphere, At({from.x(), from.y(), from.z()}), At({to.x(), to.y(), to.z()}),
                              result);
        return result.hasHit();
    }
};

// ---------------------------------------------------------------- benchmarks

void PhysicsStepTypicalLevel(benchmark::State& state) {
    EngineLevel level;
    for (auto _ : state)
        level.Step();
}
BENCHMARK(PhysicsStepTypicalLevel)->Apply(IterationsFromEnvironment);

void PhysicsStepTypicalLevelBareBullet(benchmark::State& state) {
    BareLevel level;
    for (auto _ : state)
        level.Step();
}
BENCHMARK(PhysicsStepTypicalLevelBareBullet)->Apply(IterationsFromEnvironment);

// The landing probe: from inside the bottle resting on the first block, 1 unit down, against the
// level's layer only (the bare world's static filter).
void SphereCastDown(benchmark::State& state) {
    EngineLevel level;
    auto& physics = level.world.Service<engine::PhysicsWorld>();
    const Vec3 from(0.0f, 1.0f, 0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(physics.SphereCast(from, 0.3f, {0, -1, 0}, 1.0f, engine::LayerBit(0)));
}
BENCHMARK(SphereCastDown);

void SphereCastDownBareBullet(benchmark::State& state) {
    BareLevel level;
    // The same probe as the engine's. The sphere's lowest point starts at 0.7 and the block's top
    // is at 0.5, so it hits after about 0.2 of its one unit.
    const btVector3 from(0.0f, 1.0f, 0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(level.SphereCast(from, 0.3f, 1.0f));
}
BENCHMARK(SphereCastDownBareBullet);

}  // namespace
