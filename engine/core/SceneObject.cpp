/*
 * Maintains the links of the object tree and the state that depends on them. Parent and child
 * pointers change together in SetParent, which also carries the scene down the subtree and has the
 * transform follow. Changes of activity or parent end by asking the world to refresh liveness, and
 * attached components are announced to it.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("Layer " + std::to_string(layer) + " of object '" + _name + "' is outside 0..31");
        return;
    }
    _layer = layer;
    _transform.ReportMove();
}

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf)
            return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    _world.RefreshLiveness(*this);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (SceneObject* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return *o;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent)
        return true;
    // Walks up from the new parent; meeting this object means the link would close a loop, and the
    // upward walks elsewhere would never end.
    for (SceneObject* a = parent; a; a = a->_parent) {
        if (a == this) {
            Log::Error("Cannot parent '" + _name + "' under its own descendant '" + parent->_name + "'");
            return false;
        }
    }
    // The world pose has to be read before the links change, because afterwards it would be
    // computed under the new parent.
    const Vec3 position = _transform.Position();
    const Quat rotation = _transform.Rotation();
    const Vec3 scale = _transform.LossyScale();

    if (_parent)
        std::erase(_parent->_children, this);
    _parent = parent;
    _transform.WorldPoseChanged();
    if (parent) {
        parent->_children.push_back(this);
        // Each node stores its own scene pointer, so the whole subtree is updated. Without a new
        // parent the scene stays, and the object becomes a root of it.
        SetSceneRecursive(parent->_scene);
    }
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const Vec3 parentScale = parent ? parent->_transform.LossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0
        // the world value is used unchanged.
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _transform.SetLocalScale({safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                                  safeDivide(scale.z, parentScale.z)});
    }
    _world.RefreshLiveness(*this);
    return true;
}

void SceneObject::Attach(std::unique_ptr<Component> component, FrameHooks hooks) {
    component->_owner = this;
    component->_frameHooks = hooks;
    Component& ref = *component;
    // Stored before the world is told, so the component is already owned and listed when
    // ComponentAttached runs.
    _components.push_back(std::move(component));
    _world.ComponentAttached(ref);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (SceneObject* child : _children)
        child->SetSceneRecursive(scene);
}

}  // namespace engine
