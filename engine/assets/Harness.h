#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/LoadResult.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// A world without window, GPU or sound, reading content from one root, stepped on a fixed clock.
// Tests and the headless game drive it as a list of steps:
//
//     Harness h(UPRIGHT_SOURCE_DIR "/tests/fixtures/assets");
//     h.Registry().RegisterComponent<Jumper>("Jumper");
//     ASSERT_TRUE(h.Load("scenes/jump"));
//     h.RunUntil([&] { return landed; }, 600);
class Harness {
  public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    explicit Harness(std::filesystem::path contentRoot);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    World& GetWorld() { return *_world; }
    TypeRegistry& Registry() { return _world->Service<TypeRegistry>(); }
    AssetCache& Cache() { return _world->Service<AssetCache>(); }
    AssetManager& Assets() { return _world->Service<AssetManager>(); }
    SceneManager& Scenes() { return _world->Service<SceneManager>(); }

    // Loads a scene at once, replacing the loaded ones.
    LoadResult<Scene*> Load(const std::string& key, SceneLoadMode mode = SceneLoadMode::Single);

    double FrameTime() const { return _frameTime; }
    // Refuses (with a warning) a frame time that is not positive.
    void SetFrameTime(double seconds);

    void StepFrames(int frames);
    // Steps whole frames until game time has advanced by exactly seconds, the last frame shortened.
    // False when game time stands still (time scale 0) for maxFrames frames.
    bool AdvanceSeconds(double seconds, int maxFrames = 1000000);
    // Steps until the predicate holds (checked before each frame); false after maxFrames frames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

  private:
    std::unique_ptr<World> _world;
    double _frameTime = kDefaultFrameTime;
};

}  // namespace engine
