/*
 * Loads scenes either at once or over several frames, and unloads them. Both ways share Read,
 * which parses a file into an object tree, and Activate, which builds that tree into a new scene.
 * Asynchronous loads wait in _pending, which Pump works through from a frame hook: it reads a
 * request on a frame after the one that made it, then activates it or keeps it waiting while
 * activation is not allowed. Failures end in an error result or a failed operation and are logged.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/DocumentReader.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/ObjectFileParser.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void WarnAll(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        Log::Warning(warning);
}

}  // namespace

SceneManager::SceneManager(World& world) : _world(world) {
    // The hook captures this, so the destructor has to remove it; the world must outlive the
    // manager.
    _hook = world.AddHook(FrameStage::AfterStart, [this] { Pump(); });
}

SceneManager::~SceneManager() {
    _world.RemoveHook(_hook);
}

LoadResult<ObjectTree> SceneManager::Read(const std::string& key) {
    LoadResult<nlohmann::json> document =
        DocumentReader::Read(_world.Service<AssetCache>().ContentRoot(), key);
    if (!document)
        return LoadResult<ObjectTree>::Failure(document.Error());
    // Exceptions thrown while parsing become an ordinary failure prefixed with the file, so one
    // bad scene file does not unwind through Pump and lose the other pending loads.
    try {
        return ObjectFileParser(_world.Service<TypeRegistry>(), _world.Service<AssetCache>())
            .ParseScene(key, document.Value());
    } catch (const std::exception& error) {
        return LoadResult<ObjectTree>::Failure(key + ".json: " + error.what());
    }
}

// Builds the objects only to find faults and returns an empty string if there are none. They are
// discarded while the construction scope is still open, because closing it is what runs the
// creation steps of new objects.
std::string SceneManager::Check(const ObjectTree& tree) {
    World::ConstructionScope scope(_world);
    std::vector<std::string> warnings;
    LoadResult<std::vector<SceneObject*>> built =
        ObjectBuilder(_world, _world.Service<TypeRegistry>(), _world.Service<AssetCache>())
            .Build(tree, nullptr, &warnings);
    WarnAll(warnings);
    if (!built)
        return built.Error();
    ObjectBuilder::Discard(_world, built.Value());
    return {};
}

LoadResult<Scene*> SceneManager::LoadScene(const std::string& key, SceneLoadMode mode) {
    LoadResult<ObjectTree> tree = Read(key);
    LoadResult<Scene*> scene =
        tree ? Activate(tree.Value(), mode, true) : LoadResult<Scene*>::Failure(tree.Error());
    if (!scene)
        Log::Error(scene.Error());
    return scene;
}

// Builds the new scene beside the old ones and unloads those only after the build has succeeded,
// so a failed load leaves the former scenes in place.
LoadResult<Scene*> SceneManager::Activate(const ObjectTree& tree, SceneLoadMode mode, bool reportWarnings) {
    // A handle declared outside the construction scope, because the creation steps that run as the
    // scope closes may unload the scene; the handle then tests false, where a pointer would
    // dangle.
    Handle<Scene> scene;
    {
        World::ConstructionScope construction(_world);
        Handle<Scene> previous(&_world.ActiveScene());
        scene = &_world.CreateScene(tree.name, tree.key);
        // Roots are made in the active scene: the new one, while it is being built.
        _world.SetActiveScene(*scene);
        std::vector<std::string> warnings;
        LoadResult<std::vector<SceneObject*>> built =
            ObjectBuilder(_world, _world.Service<TypeRegistry>(), _world.Service<AssetCache>())
                .Build(tree, nullptr, reportWarnings ? &warnings : nullptr);
        // Logged before the result is examined, so warnings of a failed build are shown too. The
        // list stays empty when reportWarnings is false.
        WarnAll(warnings);
        if (!built) {
            // The active scene is put back before the half-made one, which is active now, gets
            // unloaded.
            if (previous)
                _world.SetActiveScene(*previous);
            _world.UnloadScene(*scene);
            return LoadResult<Scene*>::Failure(built.Error());
        }
        // A scene that replaces the others simulates the same whatever ran before it (a launch
        // scene's frames), as it does when it is the first scene of the run.
        if (mode == SceneLoadMode::Single) {
            UnloadAllBut(*scene);
            _world.RestartPhysicsClock();
        } else if (previous)
            _world.SetActiveScene(*previous);
        // Closing the construction scope runs the new objects' creation steps, in file order.
    }
    if (!scene)
        return LoadResult<Scene*>::Failure(tree.key +
                                           ".json: the scene was unloaded while it was being created");
    return LoadResult<Scene*>::Success(scene.Get());
}

void SceneManager::UnloadAllBut(Scene& keep) {
    // Handles are gathered first, since unloading changes the world's scene list and must not
    // happen while it is being walked. Each is tested again because unloading one scene may
    // already have removed another.
    std::vector<Handle<Scene>> others;
    for (Scene* scene : _world.Scenes())
        if (scene != &keep && scene != &_world.PersistentScene())
            others.emplace_back(scene);
    for (Handle<Scene>& other : others)
        if (other)
            _world.UnloadScene(*other);
    _world.SetActiveScene(keep);
}

bool SceneManager::UnloadScene(Scene& scene) {
    if (&scene == &_world.PersistentScene()) {
        Log::Warning("SceneManager: the scene that survives loads cannot be unloaded");
        return false;
    }
    _world.UnloadScene(scene);
    return true;
}

SceneLoadOperation SceneManager::LoadSceneAsync(const std::string& key, SceneLoadMode mode,
                                                bool activateOnLoad) {
    // The state records the current frame, which Pump compares with its own to delay the first
    // read.
    auto state = std::make_shared<SceneLoadOperation::State>(key, _world.GetTime().FrameCount());
    state->mode = mode;
    state->allowActivation = activateOnLoad;
    _pending.push_back(state);
    return SceneLoadOperation(state);
}

bool SceneManager::HasActivationDue() const {
    for (const auto& state : _pending)
        if (state->loaded && state->allowActivation && !state->IsDone())
            return true;
    return false;
}

void SceneManager::Pump() {
    const uint64_t frame = _world.GetTime().FrameCount();
    // The queue is emptied before the pass, so callbacks that start new loads append to _pending
    // without disturbing this loop.
    std::vector<std::shared_ptr<SceneLoadOperation::State>> current;
    current.swap(_pending);
    std::vector<std::shared_ptr<SceneLoadOperation::State>> waiting;
    for (auto& state : current) {
        // A load requested in frame 7 is skipped by a pass in frame 7 and first read in frame 8.
        if (state->StartFrame() >= frame) {
            waiting.push_back(state);
            continue;
        }
        if (!state->loaded)
            Load(*state);
        // Load marks a failed state as done; it is dropped here by not joining the waiting list.
        if (state->IsDone())
            continue;
        // Tested after Load, so an OnLoaded callback that changes the permission takes effect in
        // this same pass.
        if (!state->allowActivation) {
            waiting.push_back(state);
            continue;
        }
        // Warnings are reported only if the trial build has not already logged them.
        LoadResult<Scene*> scene = Activate(*state->tree, state->mode, !state->checked);
        if (!scene) {
            Fail(*state, scene.Error());
            continue;
        }
        // Stored before Succeed, so that completion callbacks find the scene; the tree is no
        // longer needed by then.
        state->scene = scene.Value();
        state->tree.reset();
        state->Succeed();
    }
    // Loads started by callbacks during this pass wait behind the older ones.
    waiting.insert(waiting.end(), _pending.begin(), _pending.end());
    _pending = std::move(waiting);
}

void SceneManager::Load(SceneLoadOperation::State& state) {
    LoadResult<ObjectTree> tree = Read(state.Key());
    if (!tree)
        return Fail(state, tree.Error());
    // A scene that waits for activation is trial-built now, so that its faults show at load time.
    if (!state.allowActivation) {
        std::string problem = Check(tree.Value());
        if (!problem.empty())
            return Fail(state, problem);
        state.checked = true;
    }
    state.tree = std::make_shared<const ObjectTree>(std::move(tree.Value()));
    // Set together with the tree and before EndLoad, whose callbacks may query IsLoaded.
    state.loaded = true;
    state.EndLoad();
}

// Serves both stages. After a failed activation EndLoad does nothing, as the loaded callbacks have
// already run; after a failed read it runs them before the state is marked failed.
void SceneManager::Fail(SceneLoadOperation::State& state, const std::string& error) {
    Log::Error(error);
    state.loaded = false;
    state.tree.reset();
    state.EndLoad();
    state.Fail(error);
}

}  // namespace engine
