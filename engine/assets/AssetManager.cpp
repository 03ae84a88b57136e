/*
 * Queues loads and instantiations and finishes them from a hook in the world's AfterStart stage.
 * Enqueue stores an operation with the closure that completes it, and Pump later runs that
 * closure, which fetches through AssetCache. Build makes the objects for both the immediate and
 * the queued way of instantiating. _instances ties each queued instance to its handle's state, so
 * that it can be ended through the handle or the object, and _pins counts the completed loads that
 * keep a cache entry.
 */
#include "engine/assets/AssetManager.h"

#include <algorithm>

#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/TypeRegistry.h"

namespace engine {

AssetManager::AssetManager(World& world) : _world(world) {
    _hook = world.AddHook(FrameStage::AfterStart, [this] { Pump(); });
}

AssetManager::~AssetManager() {
    // The hook's lambda holds this, so it must be gone before the manager is.
    _world.RemoveHook(_hook);
}

void AssetManager::Enqueue(std::shared_ptr<AsyncOperation> operation, std::function<void()> complete) {
    _pending.push_back({std::move(operation), std::move(complete)});
}

void AssetManager::Pump() {
    // An operation started in frame 7 is still waiting when Pump runs in frame 7 and completes in
    // frame 8 at the earliest.
    const uint64_t frame = CurrentFrame();
    std::vector<Pending> ready;
    std::vector<Pending> waiting;
    for (Pending& pending : _pending) {
        // Released operations are dropped here, and their closures with them.
        if (pending.operation->IsReleased())
            continue;
        (pending.operation->StartFrame() < frame ? ready : waiting).push_back(std::move(pending));
    }
    // Loads started by completion callbacks join the waiting ones and finish next frame.
    _pending = std::move(waiting);
    for (Pending& pending : ready) {
        // Asked again because a completion earlier in this loop may have released this operation.
        if (!pending.operation->IsReleased())
            pending.complete();
    }
}

InstanceHandle AssetManager::InstantiateAsync(const std::string& key, SceneObject* parent,
                                              InstanceHandle::Callback onCompleted) {
    auto state = std::make_shared<InstanceHandle::State>(key, CurrentFrame());
    state->parent = parent;
    // The parent handle turns empty when its object is destroyed. This flag tells that case apart
    // from a call that gave no parent and wants a root object.
    state->hasParent = parent != nullptr;
    InstanceHandle handle(state);
    handle.OnCompleted(std::move(onCompleted));
    Enqueue(state, [this, state] { CompleteInstance(state); });
    return handle;
}

void AssetManager::CompleteInstance(const std::shared_ptr<InstanceHandle::State>& state) {
    auto fail = [&](const std::string& error) {
        Log::Error(error);
        state->Fail(error);
    };
    if (state->hasParent && !state->parent)
        return fail("Instance of '" + state->Key() +
                    "': its parent was destroyed before the instance was made");
    // Fetch rather than Load, since fail logs the error and Load would log it a second time.
    LoadResult<std::shared_ptr<Prefab>> prefab = _world.Service<AssetCache>().Fetch<Prefab>(state->Key());
    if (!prefab)
        return fail(prefab.Error());
    LoadResult<SceneObject*> root = Build(*prefab.Value(), state->parent.Get());
    if (!root)
        return fail(root.Error());
    state->result = root.Value();
    // Drops entries whose objects have since been destroyed by other means, so the list does not
    // keep growing.
    std::erase_if(_instances, [](const Instance& instance) { return !instance.root; });
    _instances.push_back({Handle<SceneObject>(root.Value()), state});
    // Comes last because a completion callback may release the instance at once, and that needs
    // both the result and the _instances entry.
    state->Succeed();
}

// The object is not entered in _instances, so ReleaseInstance refuses it; destroy it through the
// world.
SceneObject* AssetManager::Instantiate(const Prefab& prefab, SceneObject* parent) {
    LoadResult<SceneObject*> root = Build(prefab, parent);
    if (!root) {
        Log::Error(root.Error());
        return nullptr;
    }
    return root.Value();
}

LoadResult<SceneObject*> AssetManager::Build(const Prefab& prefab, SceneObject* parent) {
    // A handle rather than a pointer, because the object can be destroyed by the time the scope
    // closes; the test after the block then sees an empty handle.
    Handle<SceneObject> root;
    {
        World::ConstructionScope scope(_world);
        LoadResult<std::vector<SceneObject*>> built =
            ObjectBuilder(_world, _world.Service<TypeRegistry>(), _world.Service<AssetCache>())
                .Build(prefab.Tree(), parent);
        if (!built)
            return LoadResult<SceneObject*>::Failure(built.Error());
        root = built.Value().front();
    }
    if (!root)
        return LoadResult<SceneObject*>::Failure("Instance of '" + prefab.Key() +
                                                 "': it was destroyed while it was being created");
    return LoadResult<SceneObject*>::Success(root.Get());
}

bool AssetManager::Release(InstanceHandle& handle) {
    const auto& state = handle.GetState();
    if (!state || state->IsReleased()) {
        Log::Warning("AssetManager: a handle that is not valid cannot be released");
        return false;
    }
    state->MarkReleased();
    // There is no object when the operation is pending, has failed, or its instance is already
    // destroyed. Marking it released is then enough, and a pending one is skipped by Pump.
    if (SceneObject* root = state->result.Get()) {
        std::erase_if(_instances, [&](const Instance& instance) { return instance.root == root; });
        _world.Destroy(*root);
    }
    return true;
}

bool AssetManager::ReleaseInstance(SceneObject& instance) {
    auto it = std::find_if(_instances.begin(), _instances.end(),
                           [&](const Instance& made) { return made.root == &instance; });
    if (it == _instances.end()) {
        Log::Warning("AssetManager: '" + instance.Name() +
                     "' was not made by InstantiateAsync and is not released");
        return false;
    }
    // The state is gone once every handle to it has been dropped; the object is destroyed all the
    // same.
    if (auto state = it->state.lock())
        state->MarkReleased();
    _instances.erase(it);
    _world.Destroy(instance);
    return true;
}

// With two completed loads of one key, the first release takes the count from 2 to 1 and changes
// nothing else. The second reaches 0, removes the pin and lets the cache forget the asset, unless
// someone outside still holds it.
void AssetManager::Unpin(const std::string& key) {
    auto it = _pins.find(key);
    if (it == _pins.end())
        return;
    if (--it->second > 0)
        return;
    _pins.erase(it);
    _world.Service<AssetCache>().EvictIfUnused(key);
}

}  // namespace engine
