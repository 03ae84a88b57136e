#pragma once

#include <array>

#include "engine/core/FrameHooks.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// Base of all behaviour attached to a scene object. The world drives the hooks below in a fixed order;
// each hook says when it fires. "Live" means: the component is enabled and its object is active in
// the hierarchy.
//
//   OnCreate            once, when the component first sits on an active object: at AddComponent, or
//                       when a file's objects have all been built and bound, or at the first activation.
//                       Runs even when the component itself is disabled.
//   OnEnable            each time the component becomes live (right after OnCreate the first time).
//   OnStart             once, at the beginning of the first frame that finds the component live.
//                       A component created during a frame starts on the next one.
//   OnPhysicsStep       every fixed physics step, before the simulation advances (started, live).
//   OnUpdate            every frame (started, live).
//   OnLateUpdate        every frame after all updates, routines and tweens (started, live).
//   OnApplicationPause  when the application loses (true) or regains (false) focus; every created
//                       component of an active object.
//   OnDisable           each time the component stops being live, also just before destruction.
//   OnDestroy           at the end of the frame in which it or its object was destroyed, if OnCreate
//                       ran. Handles to it still read as live here and as none right after.
//
// The world calls only the per-frame hooks a component's type overrides (found from the type when
// it is added, see FrameHookDetector), so a component that only holds data for others (a mesh, a
// collider, a light) costs nothing per frame.
class Component : public Object {
  public:
    ~Component() override = default;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsLive() const { return _live; }
    bool IsStarted() const { return _started; }
    bool IsDestroyPending() const { return _destroyPending; }

  protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class World;
    friend struct FrameHookDetector;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _awaitingStart = false;
    bool _destroyPending = false;
    FrameHooks _frameHooks = FrameHooks::None;  // those its type overrides
    // Slots in the world's lists of the three per-frame hooks while started and live, else -1.
    std::array<int, 3> _updateSlots{-1, -1, -1};
    bool _updating = false;
};

}  // namespace engine
