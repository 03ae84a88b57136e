#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "sdk/core/TypeName.h"

namespace MorvaneSdk::Core {

// Base of the managers that exist once for the whole run. The first live instance wins; a later copy
// removes its own scene object (at the end of the frame). A destroyed instance reads as none, so a
// copy created after it takes over.
//
// A deriving type with its own creation step overrides OnCreate and calls Singleton<T>::OnCreate()
// first. Its own step still runs on a copy that is being removed; it can tell by IsDuplicate().
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() { return _instance.Get(); }

  protected:
    void OnCreate() override {
        T* current = _instance.Get();
        if (current && current != this) {
            _isDuplicate = true;
            GetWorld().Destroy(Owner());
            return;
        }
        Owner().SetName(FullTypeName<T>());
        _instance = engine::Handle<T>(static_cast<T*>(this));
        if (_isDontDestroyAndLoad)
            GetWorld().KeepAcrossSceneLoads(Owner());
    }

    bool IsDuplicate() const { return _isDuplicate; }

    // Set per instance in the editor: the instance survives scene loads.
    bool _isDontDestroyAndLoad = false;

  private:
    static inline engine::Handle<T> _instance;
    bool _isDuplicate = false;
};

}  // namespace MorvaneSdk::Core
