#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Points in a frame where engine modules (assets, routines, tweens, physics) run their own work.
enum class FrameStage {
    BeginFrame,   // after the clock advanced, before components start: input and sound catch up here
    AfterStart,   // after the start steps of the frame: finished loads complete here, so that what a
                  // load delivers finds every component that was live before the frame started
    PhysicsStep,  // once per fixed step, after every OnPhysicsStep: the simulation advances here
    AfterUpdate,  // after every OnUpdate: routines, delayed calls and tweens advance here
    EndFrame,     // after every OnLateUpdate, before destroyed objects go
};

// A module's long-lived state inside a world (the tween manager, the routine runner, ...).
// Created on first use by World::Service<T>(), destroyed with the world after every object.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

// The engine instance: owns every scene, scene object and service, the clock and the frame loop.
// One world exists at a time; World::Current() reaches it from code that has no component at hand.
//
// One frame (Step):
//   1. the clock advances; BeginFrame hooks
//   2. OnStart of components that became live before this frame; AfterStart hooks (objects these
//      create start on the next frame)
//   3. zero or more fixed steps: OnPhysicsStep of every component, then PhysicsStep hooks
//   4. OnUpdate of every component; AfterUpdate hooks
//   5. OnLateUpdate of every component; EndFrame hooks
//   6. objects and components destroyed during the frame are removed (OnDisable, OnDestroy)
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    Time& GetTime() { return _time; }

    // ---- objects
    // Creates an active object in the active scene, or under parent (in the parent's scene).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Queues destruction for the end of the frame; the object and its children stay usable until then.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destroys at once, running OnDisable and OnDestroy now. Not for use inside a loop over objects.
    void DestroyImmediate(SceneObject& object);
    SceneObject* FindObject(const std::string& name) const;
    SceneObject* FindObjectWithTag(const std::string& tag) const;
    size_t ObjectCount() const { return _objects.size(); }
    // Every object of every scene, in creation order.
    std::vector<SceneObject*> AllObjects() const;
    // The same walk without a copy, for per-frame readers; `visit` must not create or destroy objects.
    template <class F>
    void ForEachObject(F&& visit) const {
        for (const auto& o : _objects)
            visit(*o);
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (const auto& o : _objects)
            for (T* c : o->GetComponents<T>())
                found.push_back(c);
        return found;
    }

    // While a ConstructionScope is open, new objects and components get no lifecycle calls; when the
    // outermost scope closes, OnCreate and OnEnable run for them in creation order. Loaders use it so
    // that references between a file's objects are bound before any creation step runs.
    class ConstructionScope {
      public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        World& _world;
    };

    // ---- scenes
    Scene& CreateScene(std::string name, std::string key = {});
    Scene& ActiveScene() { return *_activeScene; }
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    // Destroys every object of the scene at once and forgets the scene. The persistent scene stays.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> Scenes() const;
    Scene* FindScene(const std::string& name) const;
    // Moves the object's root into the scene that survives every scene load.
    void KeepAcrossSceneLoads(SceneObject& object);
    Scene& PersistentScene() { return *_persistentScene; }

    // Hands over the tracked transforms (Transform::TrackMoves) whose world pose, parent chain or
    // layer changed since the last call, each once, in the order they first changed; the list is
    // then empty. Transforms destroyed in between are left out.
    void TakeMovedTransforms(std::vector<Transform*>& moved);

    // ---- frame loop
    void Step(double realSeconds);
    void SetApplicationPaused(bool paused);
    // The next physics step falls due a whole fixed step from now: the frames that ran before no
    // longer shift when, within the frames to come, the steps fall.
    void RestartPhysicsClock() {
        _physicsAccumulator = 0.0;
        _time._fixedStepFraction = 0.0;
    }

    using HookId = uint64_t;
    HookId AddHook(FrameStage stage, std::function<void()> hook);
    // How many started, live components the world calls for one per-frame hook.
    size_t FrameHookListLength(FrameHooks hook) const;
    void RemoveHook(HookId id);

    template <class T>
    T& Service() {
        const size_t slot = ServiceSlot<T>();
        if (slot < _services.size() && _services[slot])
            return static_cast<T&>(*_services[slot]);
        auto service = std::make_unique<T>(*this);  // may reach for other services
        T& made = *service;
        if (slot >= _services.size())
            _services.resize(slot + 1);
        _services[slot] = std::move(service);
        _serviceOrder.push_back(slot);
        return made;
    }

    // The service if something has made it already; none otherwise (nothing is made).
    template <class T>
    T* FindService() const {
        const size_t slot = ServiceSlot<T>();
        return slot < _services.size() ? static_cast<T*>(_services[slot].get()) : nullptr;
    }

  private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct Hook {
        HookId id;
        FrameStage stage;
        std::function<void()> run;
    };

    void ComponentAttached(Component& component);
    void RefreshLiveness(SceneObject& object);
    void RefreshComponent(Component& component, bool objectActive);
    void GoLive(Component& component);
    void LeaveLive(Component& component);
    void StartPending();
    void RunPhysicsSteps();
    void RunHooks(FrameStage stage);
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void DisableTree(SceneObject& object);
    void DestroyTree(SceneObject& object);
    void Erase(SceneObject& object);
    void CompactUpdateList();
    void NoteMoved(Transform& transform);

    void JoinUpdateLists(Component& component);
    void LeaveUpdateLists(Component& component);
    template <class Fn>
    void ForEachUpdating(size_t list, Fn&& fn);

    Time _time;
    double _physicsAccumulator = 0.0;
    // Tracked transforms moved since the last take; destroyed ones leave a hole.
    std::vector<Transform*> _moved;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;

    // Started, live components by the per-frame hook they use (physics step, update, late update),
    // each in the order they went live; a component that leaves has its slots emptied.
    std::array<std::vector<Component*>, 3> _updateLists;
    bool _updateListHasHoles = false;
    std::vector<Handle<Component>> _startQueue;
    std::vector<Handle<SceneObject>> _destroyQueue;
    std::vector<Handle<Component>> _componentDestroyQueue;

    int _constructionDepth = 0;
    std::vector<Handle<SceneObject>> _constructed;

    std::vector<Hook> _hooks;
    HookId _nextHookId = 1;

    // Services are found by a number each service type draws once per process: a lookup is an
    // index, where hashing the type's name took longer than most per-frame work that asks.
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }

    std::vector<std::unique_ptr<WorldService>> _services;  // by slot
    std::vector<size_t> _serviceOrder;                     // slots in order of creation
};

}  // namespace engine
