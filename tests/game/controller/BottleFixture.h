#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/VibrationService.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RegisterRenderTypes.h"
#include "game/controller/BottleAudioController.h"
#include "game/controller/BottleController.h"
#include "game/controller/LiquidController.h"
#include "game/controller/RegisterBottleTypes.h"
#include "game/controller/RegisterControllerTypes.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSetting.h"
#include "game/objects/BoxObject.h"
#include "sdk/save_data/SaveManager.h"

namespace bottle_test {

using engine::Vec3;
using Upright::BottleController;
using Upright::GameState;

// A save manager without a catalogue or coin channel: the record lives in memory only.
class MemorySaveManager : public MorvaneSdk::GameTool::SaveData::SaveManager {
  protected:
    std::optional<std::vector<CatalogueItem>> CatalogueItems(ItemKind) const override {
        return std::vector<CatalogueItem>{};
    }
    bool RaiseCoinChange(std::int32_t) override { return false; }
};

inline void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The bottle lab: a world with the game manager, the managers the bottle talks to, a floor tagged
// "Plane" (top at y = -10), one block (top at y = 0, 1.5 wide) and the test bottle, whose values are
// those of tests/fixtures/bottle/prefabs/test_bottle.json:
//   jump 1 = 3 x (1, 2, 0) = (3, 6, 0); jump 2 = 4 x (1, 1, 0) = (4, 4, 0); flip 0.5 s, linear;
//   cooldown 0.2 s; extra gravity 1 x world gravity; probe 0.8 long, radius 0.5 x skin width - 0.1;
//   skins 0.4 and 0.6 wide, 1 tall, pivot at their centre; two trails; smoke for 1 s.
class BottleTest : public ::testing::Test {
  public:
    static constexpr int kBottleLayer = 8;
    static constexpr float kRestHeight = 0.5f;  // the bottle's centre when it stands on the block

    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/fixtures/bottle"};
    BottleController* bottle = nullptr;
    Upright::GameManager* game = nullptr;
    engine::RigidBody* rig = nullptr;
    engine::SceneObject* block = nullptr;

    BottleTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Prefs::DeleteAll();
        RegisterTypes(h.Registry());
    }
    ~BottleTest() override {
        engine::Prefs::DeleteAll();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }

    static void RegisterTypes(engine::TypeRegistry& registry) {
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterAudioTypes(registry);
        engine::RegisterRenderTypes(registry);  // the shipped bottle's looks
        Upright::RegisterControllerTypes(registry);
        Upright::RegisterLiquidTypes(registry);
        Upright::RegisterBottleTypes(registry);
        registry.RegisterComponent<Upright::ApplicationLifetimeScope>("ApplicationLifetimeScope");
        registry.RegisterComponent<Upright::GameManager>("GameManager");
        registry.RegisterComponent<Upright::AudioManager>("AudioManager");
        registry.RegisterComponent<Upright::BoxObject>("BoxObject");
        registry.RegisterComponent<MemorySaveManager>("SaveManager");
    }

    void LoadLab() {
        auto scene = h.Load("scenes/lab");
        ASSERT_TRUE(scene) << scene.Error();
        engine::World& world = h.GetWorld();
        bottle = world.FindObject("Bottle")->GetComponent<BottleController>();
        game = world.FindObject("GameManager")->GetComponent<Upright::GameManager>();
        block = world.FindObject("Block");
        ASSERT_TRUE(bottle && game && block);
        rig = bottle->BottleRig();
        ASSERT_TRUE(rig);
        h.StepFrames(1);
    }

    engine::Input& Input() { return h.GetWorld().Service<engine::Input>(); }
    engine::PhysicsWorld& Physics() { return h.GetWorld().Service<engine::PhysicsWorld>(); }
    std::vector<engine::VibrationService::Request> Vibrations() {
        return h.GetWorld().Service<engine::VibrationService>().Requests();
    }
    engine::SceneObject& Child(const char* name) { return *h.GetWorld().FindObject(name); }
    engine::AudioSource& BottleSource() { return *bottle->Owner().GetComponent<engine::AudioSource>(); }
    std::string PlayingClip() {
        engine::AudioSource& source = BottleSource();
        return source.IsPlaying() && source.Clip() ? source.Clip()->Name() : std::string("(none)");
    }

    // Puts the bottle on the block at rest and the game in Play, as after a landing.
    void StandOnBlockInPlay() {
        bottle->ResetBottle(Vec3(0, kRestHeight + 0.001f, 0));
        game->ChangeGameState(GameState::Play);
        h.AdvanceSeconds(0.2);  // landed, and the landing's vibration quiet time is over
    }
    // Places the bottle in the air (far from anything) with the game in Play.
    void HoverInPlay(const Vec3& at = Vec3(0, 3, 0)) {
        game->ChangeGameState(GameState::Play);
        bottle->ResetBottle(at);
    }

    // The frame that reads a new finger as begun; the finger stays down.
    void PressAndStep(engine::Vec2 at = {200.0f, 300.0f}) {
        Input().PressFinger(0, at);
        h.StepFrames(1);
    }
    // One tap: the finger goes down before a frame (which reads it as begun) and up before the next.
    void Tap(engine::Vec2 at = {200.0f, 300.0f}) {
        Input().PressFinger(0, at);
        h.StepFrames(1);
        Input().ReleaseFinger(0);
        h.StepFrames(1);
    }

    engine::SceneObject& StaticBox(const std::string& name, const Vec3& centre, const Vec3& size,
                                   const std::string& tag = engine::kUntagged) {
        engine::SceneObject& o = h.GetWorld().CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(centre);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }
    engine::BoxCollider& ShownSkinCollider() {
        std::vector<engine::BoxCollider*> colliders;
        bottle->Owner().GetComponentsInChildren(colliders);
        return *colliders.at(0);
    }
    // A contact as the physics world would hand it to the bottle: its shown skin touching other.
    engine::Contact ContactWith(engine::SceneObject& other) {
        return engine::Contact(ShownSkinCollider(), *other.GetComponent<engine::Collider>(),
                               other.GetComponent<engine::RigidBody>(), Vec3(0, -1, 0));
    }
};

}  // namespace bottle_test
