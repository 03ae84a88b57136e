#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/InstanceHandle.h"
#include "engine/assets/LoadResult.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Asynchronous loading by key, per world. Every handle completes on a later frame than the call that
// started it (at the earliest in FrameStage::AfterStart of the next Step), on the main thread, and
// never inside that call; the file is read and checked at completion time. A failed load completes
// with AsyncStatus::Failed and its message, which is also logged as an error.
class AssetManager : public WorldService {
  public:
    explicit AssetManager(World& world);
    ~AssetManager() override;

    // T is a data asset type or Prefab.
    template <class T>
    AssetHandle<T> LoadAsync(const std::string& key, typename AssetHandle<T>::Callback onCompleted = {}) {
        auto state = std::make_shared<typename AssetHandle<T>::State>(key, CurrentFrame());
        AssetHandle<T> handle(state);
        handle.OnCompleted(std::move(onCompleted));
        Enqueue(state, [this, state] { CompleteLoad<T>(*state); });
        return handle;
    }

    // Makes an instance of the prefab as a child of parent (in the parent's space), or as a root of
    // the active scene. A parent destroyed before completion fails the operation.
    InstanceHandle InstantiateAsync(const std::string& key, SceneObject* parent = nullptr,
                                    InstanceHandle::Callback onCompleted = {});
    // For code that holds a loaded prefab already. None (and an error in the log) on failure.
    SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);

    // Ends a load: the handle turns invalid, a pending load is dropped, and the cached asset is
    // forgotten once nothing else holds it. False (with a warning) for an invalid handle.
    template <class T>
    bool Release(AssetHandle<T>& handle) {
        const auto& state = handle.GetState();
        if (!state || state->IsReleased()) {
            Log::Warning("AssetManager: a handle that is not valid cannot be released");
            return false;
        }
        state->MarkReleased();
        state->result.reset();
        if (state->counted) {
            state->counted = false;
            Unpin(state->Key());
        }
        return true;
    }
    // Ends an instantiation and destroys its instance (at the end of the frame).
    bool Release(InstanceHandle& handle);
    // Destroys an instance made by InstantiateAsync; false (with a warning) for any other object.
    bool ReleaseInstance(SceneObject& instance);

    size_t PendingCount() const { return _pending.size(); }

  private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        std::function<void()> complete;
    };
    struct Instance {
        Handle<SceneObject> root;
        std::weak_ptr<InstanceHandle::State> state;
    };

    template <class T>
    void CompleteLoad(typename AssetHandle<T>::State& state) {
        LoadResult<std::shared_ptr<T>> loaded = _world.Service<AssetCache>().Fetch<T>(state.Key());
        if (!loaded) {
            Log::Error(loaded.Error());
            state.Fail(loaded.Error());
            return;
        }
        state.result = std::move(loaded.Value());
        state.counted = true;
        Pin(state.Key());
        state.Succeed();
    }
    void CompleteInstance(const std::shared_ptr<InstanceHandle::State>& state);
    LoadResult<SceneObject*> Build(const Prefab& prefab, SceneObject* parent);
    void Enqueue(std::shared_ptr<AsyncOperation> operation, std::function<void()> complete);
    void Pump();
    void Pin(const std::string& key) { ++_pins[key]; }
    void Unpin(const std::string& key);
    uint64_t CurrentFrame() const { return _world.GetTime().FrameCount(); }

    World& _world;
    World::HookId _hook;
    std::vector<Pending> _pending;
    std::unordered_map<std::string, int> _pins;
    std::vector<Instance> _instances;
};

}  // namespace engine
