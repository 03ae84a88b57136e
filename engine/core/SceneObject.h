#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameHookDetector.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

inline constexpr int kLayerCount = 32;
inline constexpr const char* kUntagged = "Untagged";

// A node of the scene graph: a name, a tag, a layer, an active flag, a transform, children and the
// components it owns. Created and destroyed only through its World.
class SceneObject : public Object {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return _world; }
    Scene* GetScene() const { return _scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // Layers outside [0, 32) are refused with a warning; the old layer stays.
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyPending() const { return _destroyPending; }

    SceneObject* Parent() const { return _parent; }
    const std::vector<SceneObject*>& Children() const { return _children; }
    SceneObject* FindChild(const std::string& name) const;
    SceneObject& Root();
    // Re-parents; keepWorldPose keeps world position, rotation and (as far as possible) scale.
    // Refuses (with an error) to make an object its own ancestor. nullptr makes it a root.
    bool SetParent(SceneObject* parent, bool keepWorldPose = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), kFrameHooksOf<T>);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                found.push_back(typed);
        return found;
    }
    // Depth first, this object first; includeInactive also searches inactive children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (SceneObject* child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (T* c : GetComponents<T>())
            out.push_back(c);
        for (SceneObject* child : _children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (T* found = o->GetComponent<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> component, FrameHooks hooks);
    void SetSceneRecursive(Scene* scene);

    World& _world;
    std::string _name;
    std::string _tag = kUntagged;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    // Built inside an open World::ConstructionScope: no lifecycle calls until it closes.
    bool _underConstruction = false;
    Transform _transform{*this};
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
};

}  // namespace engine
