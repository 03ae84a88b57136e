#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class Injector;

// Implemented by anything whose fields a container fills. The class names its injected fields by
// calling injector.Fill(field) for each; every other field is left alone.
class Injectable {
  public:
    virtual ~Injectable() = default;
    virtual void DeclareInjected(Injector& injector) = 0;
};

// Existing instances registered by their exact type. Resolving a type that was never registered, or
// whose instance has been destroyed, gives none.
class Container {
  public:
    template <class T>
    void RegisterInstance(T& instance) {
        Entry entry{&instance, {}};
        if constexpr (std::is_base_of_v<Object, T>)
            entry.life = static_cast<const Object&>(instance).LifeToken();
        _entries[typeid(T)] = std::move(entry);
    }

    template <class T>
    T* Resolve() const {
        auto it = _entries.find(typeid(T));
        if (it == _entries.end())
            return nullptr;
        if (it->second.life && !*it->second.life)
            return nullptr;
        return static_cast<T*>(it->second.instance);
    }

    template <class T>
    bool IsRegistered() const {
        return _entries.count(typeid(T)) > 0;
    }

    // Fills the target's declared fields from this container.
    void Inject(Injectable& target) const;

  private:
    struct Entry {
        void* instance;
        std::shared_ptr<bool> life;  // set when the instance is an engine Object
    };
    std::unordered_map<std::type_index, Entry> _entries;
};

}  // namespace engine
