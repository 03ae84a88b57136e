#pragma once

#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace MorvaneSdk::Core {

// Instances of one template, made ahead and reused. Every instance is a child of the pool's own
// object. An idle instance is inactive and on a stack (the last returned is the next handed out); a
// handed-out one is the caller's to activate and place until it comes back through
// ReturnItemToPool.
class Pool : public engine::Component {
  public:
    static constexpr const char* kNewPoolName = "New Pool";

    // Starts loading the template; once it has loaded, makes count inactive instances, takes the
    // template's name and tells the PoolManager. A template that fails to load still finishes the
    // pool's creation (so that nobody waits for it for ever), with no instances and an error in the log.
    void CreatePool(const engine::AssetReference& itemRef, int count);
    // Makes one more inactive instance and puts it on the stack; nothing before the template has loaded.
    void CreatItemInPool();
    // The most recently returned idle instance (a new one when none is idle), still inactive and under
    // the pool; none while the template is loading or when it failed.
    engine::SceneObject* GetObjectInPool();
    // Takes back an instance this pool handed out: deactivates it and puts it under the pool again,
    // keeping its world pose. False for anything else (a second return included).
    bool ReturnItemToPool(engine::SceneObject* go);

    bool IsCreateSuccessed = false;

    size_t IdleCount() const { return _listItemInPool.size(); }
    size_t ActiveCount() const { return _listItemActived.size(); }
    const std::string& Key() const { return _key; }

  protected:
    void OnDestroy() override;

  private:
    void Loaded(int count);

    engine::AssetHandle<engine::Prefab> _loadItem;
    std::string _key;
    std::vector<engine::Handle<engine::SceneObject>> _listItemInPool;
    std::vector<engine::Handle<engine::SceneObject>> _listItemActived;
};

}  // namespace MorvaneSdk::Core
