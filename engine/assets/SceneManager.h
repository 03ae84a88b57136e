#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/LoadResult.h"
#include "engine/assets/SceneLoadOperation.h"
#include "engine/core/World.h"

namespace engine {

// Loads scene files into the world, per world. Building follows the file: every object and component
// first (fields read, references bound), then the creation steps in file order, so a component placed
// first is created before every other component of its scene. With SceneLoadMode::Single the other
// scenes are unloaded after the new scene is built and before its creation steps run, and the
// physics clock restarts (World::RestartPhysicsClock), so that the new scene simulates the same
// however many frames ran before it. A bad file is rejected whole, with one message (also logged as
// an error), and changes nothing.
class SceneManager : public WorldService {
  public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    // Now. Single unloads the other scenes at once, so do not call it from a component of a scene it
    // unloads: LoadSceneAsync does that work at the start of a frame.
    LoadResult<Scene*> LoadScene(const std::string& key, SceneLoadMode mode = SceneLoadMode::Single);
    SceneLoadOperation LoadSceneAsync(const std::string& key, SceneLoadMode mode = SceneLoadMode::Single,
                                      bool activateOnLoad = true);
    // Destroys the scene's objects at once and forgets it; the scene that survives loads is refused.
    bool UnloadScene(Scene& scene);

    // A load is read and allowed to activate: the next frame builds its scene.
    bool HasActivationDue() const;
    // Does now, between frames, what the next frame would do first: a headless session meets the
    // scene built before its first frame, as after LoadScene. Not for use inside a frame.
    void CompleteDueLoads() { Pump(); }

  private:
    LoadResult<ObjectTree> Read(const std::string& key);
    std::string Check(const ObjectTree& tree);
    LoadResult<Scene*> Activate(const ObjectTree& tree, SceneLoadMode mode, bool reportWarnings);
    void UnloadAllBut(Scene& keep);
    void Pump();
    void Load(SceneLoadOperation::State& state);
    void Fail(SceneLoadOperation::State& state, const std::string& error);

    World& _world;
    World::HookId _hook;
    std::vector<std::shared_ptr<SceneLoadOperation::State>> _pending;
};

}  // namespace engine
