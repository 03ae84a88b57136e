/*
 * Takes components through create, enable, start, per-frame calls, disable and destroy, and frees
 * objects, scenes and services. RefreshComponent is the hub: attaching, liveness walks and the
 * closing of a construction scope lead there, and it moves a component into or out of the live
 * state. A live component first waits in the start queue, then sits in the update lists that Step
 * walks. Callbacks may create, disable or destroy things midway, so queues hold handles and are
 * swapped out before use, loops go by index, and removals leave holes that Step closes after its
 * loops.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

World::World() {
    if (gCurrent)
        Log::Error("A second World was created while another exists; World::Current() now names the new one");
    gCurrent = this;
    _persistentScene = &CreateScene("SurvivesLoads");
    _activeScene = &CreateScene("Main");
}

World::~World() {
    // Objects go first so that their OnDestroy can still use services (unregister, kill tweens).
    while (!_objects.empty()) {
        // Starting from the root takes a whole tree per round; objects that a callback creates
        // meanwhile are caught by the loop condition.
        SceneObject& last = _objects.back()->Root();
        DestroyNow(last);
    }
    _hooks.clear();
    // Services go in reverse order of creation. One may reach for another while it is torn down;
    // a service created that late is torn down in the next round.
    while (!_serviceOrder.empty()) {
        // With both members emptied, a lookup during teardown makes a fresh service instead of
        // returning one that is being destroyed.
        auto services = std::move(_services);
        auto order = std::move(_serviceOrder);
        _services.clear();
        _serviceOrder.clear();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            services[*it].reset();
    }
    // A world created later may have taken the pointer over, and it must keep it.
    if (gCurrent == this)
        gCurrent = nullptr;
}

size_t World::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

World* World::Current() {
    return gCurrent;
}

// ---------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    _objects.push_back(std::move(object));
    // Taken from the parent, not the active scene, so that a tree is not split between scenes at
    // creation.
    ref._scene = parent ? parent->_scene : _activeScene;
    if (parent) {
        ref._parent = parent;
        parent->_children.push_back(&ref);
    }
    if (_constructionDepth > 0) {
        ref._underConstruction = true;
        _constructed.emplace_back(ref);
    }
    return ref;
}

std::vector<SceneObject*> World::AllObjects() const {
    std::vector<SceneObject*> all;
    all.reserve(_objects.size());
    for (const auto& o : _objects)
        all.push_back(o.get());
    return all;
}

void World::Destroy(SceneObject& object) {
    if (object._destroyPending)
        return;
    object._destroyPending = true;
    // The queue holds a handle: if the object is destroyed by other means before the flush, the
    // entry reads as empty and is skipped.
    _destroyQueue.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component._destroyPending)
        return;
    component._destroyPending = true;
    _componentDestroyQueue.emplace_back(component);
}

void World::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
}

SceneObject* World::FindObject(const std::string& name) const {
    for (const auto& o : _objects)
        if (o->Name() == name && !o->_destroyPending)
            return o.get();
    return nullptr;
}

SceneObject* World::FindObjectWithTag(const std::string& tag) const {
    for (const auto& o : _objects)
        if (o->Tag() == tag && !o->_destroyPending)
            return o.get();
    return nullptr;
}

World::ConstructionScope::ConstructionScope(World& world) : _world(world) {
    ++_world._constructionDepth;
}

World::ConstructionScope::~ConstructionScope() {
    if (--_world._constructionDepth > 0)
        return;
    // Swapped out first, so that callbacks below which open a scope of their own fill a new list
    // and not the one being walked.
    std::vector<Handle<SceneObject>> built;
    built.swap(_world._constructed);
    // All flags are cleared before the first lifecycle call. Otherwise an OnCreate that changes an
    // object later in the list would have no effect on it, since RefreshLiveness skips objects
    // under construction.
    for (auto& handle : built)
        if (handle)
            handle->_underConstruction = false;
    for (auto& handle : built) {
        SceneObject* object = handle.Get();
        if (!object)
            continue;
        auto& components = object->_components;
        // The size is read again each round because OnCreate may add components. Those were
        // already refreshed when attached, and a second refresh changes nothing.
        for (size_t i = 0; i < components.size(); ++i)
            _world.RefreshComponent(*components[i], object->ActiveInHierarchy());
    }
}

// ---------------------------------------------------------------- lifecycle

void World::ComponentAttached(Component& component) {
    SceneObject& owner = component.Owner();
    if (_constructionDepth > 0) {
        // An object that existed before the scope is queued as well, once, so its new component is
        // picked up when the scope closes. Its older components are refreshed again then, which
        // does nothing if their state already fits.
        if (!owner._underConstruction) {
            owner._underConstruction = true;
            _constructed.emplace_back(owner);
        }
        return;
    }
    if (owner._underConstruction)
        return;
    RefreshComponent(component, owner.ActiveInHierarchy());
}

void World::RefreshLiveness(SceneObject& object) {
    if (object._underConstruction)
        return;
    const bool active = object.ActiveInHierarchy();
    for (size_t i = 0; i < object._components.size(); ++i)
        RefreshComponent(*object._components[i], active);
    for (size_t i = 0; i < object._children.size(); ++i)
        RefreshLiveness(*object._children[i]);
}

// Compares the state a component should have with the one it has and makes the change, so repeated
// calls are harmless. A disabled component on an active object gets OnCreate but not OnEnable; on
// an inactive object it gets neither until the object becomes active.
void World::RefreshComponent(Component& component, bool objectActive) {
    if (objectActive && !component._created) {
        // Set before the callback, so a refresh triggered from inside OnCreate does not create it
        // twice.
        component._created = true;
        component.OnCreate();
        // OnCreate may have switched its own object off; the value passed in would then be out of
        // date.
        objectActive = component.Owner().ActiveInHierarchy();
    }
    const bool shouldLive = objectActive && component._enabled && component._created;
    if (shouldLive && !component._live) {
        GoLive(component);
    } else if (!shouldLive && component._live) {
        LeaveLive(component);
    }
}

void World::GoLive(Component& component) {
    component._live = true;
    component.OnEnable();
    if (!component._live)
        return;  // OnEnable turned it off again
    if (!component._started) {
        // Prevents a second queue entry: a component enabled, disabled and enabled again before
        // its first frame still starts once.
        if (!component._awaitingStart) {
            component._awaitingStart = true;
            _startQueue.emplace_back(component);
        }
    } else {
        JoinUpdateLists(component);
    }
}

void World::LeaveLive(Component& component) {
    // Cleared, and the list slots emptied, before OnDisable runs, so a callback that refreshes
    // this component does not disable it a second time.
    component._live = false;
    LeaveUpdateLists(component);
    component.OnDisable();
}

namespace {
// The position here is the list index: ForEachUpdating gets 0 for physics steps, 1 for updates and
// 2 for late updates. Keep the two in step.
constexpr std::array<FrameHooks, 3> kListHooks = {FrameHooks::PhysicsStep, FrameHooks::Update,
                                                  FrameHooks::LateUpdate};
}  // namespace

void World::JoinUpdateLists(Component& component) {
    if (component._updating)
        return;
    component._updating = true;
    const FrameHooks used = component._frameHooks;
    for (size_t list = 0; list < _updateLists.size(); ++list) {
        if (!Uses(used, kListHooks[list]))
            continue;
        // The index the pointer is about to get. With four entries in the update list and two in
        // the late one, a component using both records 4 and 2.
        component._updateSlots[list] = static_cast<int>(_updateLists[list].size());
        _updateLists[list].push_back(&component);
    }
}

void World::LeaveUpdateLists(Component& component) {
    if (!component._updating)
        return;
    component._updating = false;
    for (size_t list = 0; list < _updateLists.size(); ++list) {
        int& slot = component._updateSlots[list];
        if (slot < 0)
            continue;
        // Emptied, not erased: the slots recorded by other components stay right, and a loop now
        // walking the list neither skips nor repeats anyone.
        _updateLists[list][size_t(slot)] = nullptr;
        slot = -1;
        _updateListHasHoles = true;
    }
}

size_t World::FrameHookListLength(FrameHooks hook) const {
    // Holes do not count: five entries with two emptied give 3. A hook without a list gives 0.
    for (size_t list = 0; list < _updateLists.size(); ++list)
        if (kListHooks[list] == hook)
            return _updateLists[list].size() -
                   size_t(std::count(_updateLists[list].begin(), _updateLists[list].end(), nullptr));
    return 0;
}

void World::StartPending() {
    std::vector<Handle<Component>> pending;
    // Components that go live during an OnStart land in the new queue and start on the next frame.
    pending.swap(_startQueue);
    for (auto& handle : pending) {
        Component* c = handle.Get();
        if (!c)
            continue;
        // Cleared even if the component is no longer live, so that it can be queued again the next
        // time it goes live.
        c->_awaitingStart = false;
        if (!c->_live || c->_started)
            continue;
        // Set before the call: if OnStart disables and re-enables the component, GoLive then puts
        // it straight into the update lists instead of queueing another start.
        c->_started = true;
        c->OnStart();
        if (c->_live)
            JoinUpdateLists(*c);
    }
}

template <class Fn>
void World::ForEachUpdating(size_t list, Fn&& fn) {
    // Indexed: components that go live during the loop are appended and run this frame too.
    const std::vector<Component*>& components = _updateLists[list];
    for (size_t i = 0; i < components.size(); ++i) {
        if (Component* c = components[i])
            fn(*c);
    }
}

void World::CompactUpdateList() {
    if (!_updateListHasHoles)
        return;
    for (size_t list = 0; list < _updateLists.size(); ++list) {
        // Closing holes shifts later entries, so slots are renumbered: [A, empty, B] becomes [A,
        // B] and B's slot goes from 2 to 1. This must not run while a list is being walked.
        std::erase(_updateLists[list], nullptr);
        for (size_t i = 0; i < _updateLists[list].size(); ++i)
            _updateLists[list][i]->_updateSlots[list] = static_cast<int>(i);
    }
    _updateListHasHoles = false;
}

// ---------------------------------------------------------------- destruction

void World::FlushDestroyed() {
    // Destruction callbacks may destroy more; keep going until nothing is queued.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(_componentDestroyQueue);
        // When a queued object and its queued child both wait and the parent goes first, the
        // child's handle is empty by its turn, so nothing is destroyed twice.
        for (auto& handle : components)
            if (Component* c = handle.Get())
                DestroyComponentNow(*c);
        std::vector<Handle<SceneObject>> objects;
        objects.swap(_destroyQueue);
        for (auto& handle : objects)
            if (SceneObject* o = handle.Get())
                DestroyNow(*o);
    }
}

// Parents come before children here, and the whole tree is disabled before DestroyTree calls the
// first OnDestroy.
void World::DisableTree(SceneObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._live)
            LeaveLive(c);
    }
    for (size_t i = 0; i < object._children.size(); ++i)
        DisableTree(*object._children[i]);
}

void World::DestroyTree(SceneObject& object) {
    object._destroyPending = true;
    // A copy, so a callback that changes the child list does not invalidate the iterators.
    // Children go before their parent, the last one first.
    const std::vector<SceneObject*> children = object._children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        DestroyTree(**it);
    for (size_t i = object._components.size(); i-- > 0;) {
        // A callback may have removed components, leaving the index past the end.
        if (i >= object._components.size())
            continue;
        Component& c = *object._components[i];
        if (c._live)
            LeaveLive(c);  // became live again during a callback
        if (c._created) {
            // Cleared first, so a nested destruction from inside OnDestroy does not call it again.
            c._created = false;
            c.OnDestroy();
        }
    }
}

// Runs all callbacks first, then collects the tree, unlinks it and frees it. The guard covers a
// callback that destroys this same object: the nested call has then finished the work, and the
// reference must not be touched.
void World::DestroyNow(SceneObject& object) {
    Handle<SceneObject> guard(object);
    DisableTree(object);
    if (!guard)
        return;
    DestroyTree(object);
    if (!guard)
        return;

    // Collected afresh after the callbacks, so that children attached during them are freed along
    // with the rest.
    std::unordered_set<SceneObject*> doomed;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        doomed.insert(o);
        o->MarkDead();
        // Leaves a hole; otherwise TakeMovedTransforms would hand out a pointer to a freed
        // transform.
        if (o->_transform._movedSlot >= 0)
            _moved[static_cast<size_t>(o->_transform._movedSlot)] = nullptr;
        for (auto& c : o->_components) {
            // Leaving empties the update slots, which hold raw pointers that would outlive the
            // component.
            if (c->_live)
                LeaveLive(*c);
            c->MarkDead();
        }
        for (SceneObject* child : o->_children)
            stack.push_back(child);
    }
    if (object._parent)
        std::erase(object._parent->_children, &object);
    std::erase_if(_objects, [&](const std::unique_ptr<SceneObject>& o) { return doomed.count(o.get()) > 0; });
}

void World::DestroyComponentNow(Component& component) {
    if (component._live)
        LeaveLive(component);
    if (component._created) {
        component._created = false;
        component.OnDestroy();
    }
    // OnDestroy may have brought it back to life, and its list slots must be empty before it is
    // freed.
    if (component._live)
        LeaveLive(component);
    component.MarkDead();
    auto& list = component.Owner()._components;
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// ---------------------------------------------------------------- moved transforms

void World::NoteMoved(Transform& transform) {
    // The size before the push is the index of the new entry. ReportMove calls this only while the
    // slot is negative.
    transform._movedSlot = static_cast<int32_t>(_moved.size());
    _moved.push_back(&transform);
}

void World::TakeMovedTransforms(std::vector<Transform*>& moved) {
    moved.clear();
    // The caller's old buffer becomes the new list, so passing the same vector each time reuses
    // memory. A transform whose tracking stopped after it moved is still handed over, with
    // kUntracked as its tag.
    std::swap(moved, _moved);
    std::erase(moved, nullptr);
    for (Transform* t : moved) {
        t->_movedSlot = -1;
        // The move cleared the listening flags. Without setting them again, a second move of an
        // untouched parent would stop at that parent, which reads as dropped, and never reach this
        // child.
        t->Listen();
    }
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name, std::string key) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), std::move(key)));
    return *_scenes.back();
}

void World::UnloadScene(Scene& scene) {
    if (&scene == _persistentScene) {
        Log::Warning("The scene that survives loads cannot be unloaded");
        return;
    }
    Handle<Scene> guard(scene);
    for (SceneObject* root : scene.RootObjects()) {
        Handle<SceneObject> h(root);
        if (h)
            DestroyNow(*root);
    }
    // A callback may have unloaded this scene itself, in which case nothing is left to do.
    if (!guard)
        return;
    if (_activeScene == &scene)
        _activeScene = nullptr;
    scene.MarkDead();
    std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (!_activeScene) {
        // No break, so the most recently created remaining scene wins: with A and B left, B
        // becomes active.
        for (auto& s : _scenes)
            if (s.get() != _persistentScene)
                _activeScene = s.get();
        if (!_activeScene)
            _activeScene = &CreateScene("Main");
    }
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& s : _scenes)
        scenes.push_back(s.get());
    return scenes;
}

Scene* World::FindScene(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

void World::KeepAcrossSceneLoads(SceneObject& object) {
    object.Root().SetSceneRecursive(_persistentScene);
}

// ---------------------------------------------------------------- frame loop

World::HookId World::AddHook(FrameStage stage, std::function<void()> hook) {
    const HookId id = _nextHookId++;
    _hooks.push_back({id, stage, std::move(hook)});
    return id;
}

void World::RemoveHook(HookId id) {
    for (Hook& hook : _hooks)
        if (hook.id == id)
            hook.run = nullptr;
}

void World::RunHooks(FrameStage stage) {
    for (size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].stage != stage || !_hooks[i].run)
            continue;
        // The copy also keeps the callable alive if the hook removes itself while it runs.
        auto run = _hooks[i].run;  // a hook may add hooks and move the vector
        run();
    }
}

void World::RunPhysicsSteps() {
    // Time left over carries into later frames: 0.05 s at a step of 0.02 runs two steps, keeps
    // 0.01 and gives a fraction of 0.5. The fixed step must be above zero or the loop would not
    // end.
    _physicsAccumulator += _time._deltaTime;
    const double step = _time._fixedDeltaTime;
    // Tolerance: 1/60 s frames must give exactly 5 steps per 6 frames at 50 Hz despite rounding.
    while (_physicsAccumulator >= step * (1.0 - 1e-9)) {
        _physicsAccumulator -= step;
        _time._inPhysicsStep = true;
        ForEachUpdating(0, [](Component& c) { c.OnPhysicsStep(); });
        RunHooks(FrameStage::PhysicsStep);
        _time._inPhysicsStep = false;
    }
    // The tolerance above may leave the accumulator a hair below zero.
    _time._fixedStepFraction = std::clamp(_physicsAccumulator / step, 0.0, 1.0);
}

void World::Step(double realSeconds) {
    _time.BeginFrame(realSeconds);
    RunHooks(FrameStage::BeginFrame);
    StartPending();
    RunHooks(FrameStage::AfterStart);
    RunPhysicsSteps();
    ForEachUpdating(1, [](Component& c) { c.OnUpdate(); });
    RunHooks(FrameStage::AfterUpdate);
    ForEachUpdating(2, [](Component& c) { c.OnLateUpdate(); });
    RunHooks(FrameStage::EndFrame);
    // Destruction comes before compaction because it leaves holes of its own. Hooks are erased
    // last, when no RunHooks loop is on the stack.
    FlushDestroyed();
    CompactUpdateList();
    std::erase_if(_hooks, [](const Hook& h) { return !h.run; });
}

void World::SetApplicationPaused(bool paused) {
    // Handles are gathered first because a callback may create or destroy objects. Disabled
    // components are told too, as long as they were created and their object is active.
    std::vector<Handle<Component>> targets;
    for (const auto& o : _objects) {
        if (!o->ActiveInHierarchy())
            continue;
        for (const auto& c : o->_components)
            if (c->_created)
                targets.emplace_back(*c);
    }
    for (auto& handle : targets)
        if (Component* c = handle.Get())
            c->OnApplicationPause(paused);
}

}  // namespace engine
