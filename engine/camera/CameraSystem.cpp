/*
 * Holds the live cameras and directors of one world and drives them from a single end-of-frame
 * hook. Cameras enter and leave the list through their own enable and disable hooks. Each pass
 * computes the cameras before any director runs, so a director shows poses from this frame.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraDirector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Handle.h"

namespace engine {
namespace {

template <class T>
std::vector<Handle<T>> Snapshot(const std::vector<T*>& items) {
    return std::vector<Handle<T>>(items.begin(), items.end());
}

}  // namespace

CameraSystem::CameraSystem(World& world) : _world(world) {
    _hook = world.AddHook(FrameStage::EndFrame, [this] { Update(); });
}

// The hook's callback captures this object, so it must be gone before the object is.
CameraSystem::~CameraSystem() {
    _world.RemoveHook(_hook);
}

VirtualCamera* CameraSystem::Choose() const {
    VirtualCamera* best = nullptr;
    // With priorities 10, 10, 5 and live orders 1, 2, 3 the second camera wins: the tie goes to
    // the higher order, and the newest has too low a priority.
    for (VirtualCamera* camera : _cameras)
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->_liveOrder > best->_liveOrder))
            best = camera;
    return best;
}

void CameraSystem::Add(VirtualCamera& camera) {
    camera._liveOrder = _nextLiveOrder++;
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
        _cameras.push_back(&camera);
}

void CameraSystem::Remove(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
}

void CameraSystem::Add(CameraDirector& director) {
    if (std::find(_directors.begin(), _directors.end(), &director) == _directors.end())
        _directors.push_back(&director);
}

void CameraSystem::Remove(CameraDirector& director) {
    std::erase(_directors, &director);
}

void CameraSystem::Update() {
    const double deltaTime = _world.GetTime().DeltaTime();
    // Snapshots: a camera's extension may switch cameras or directors on or off during the pass.
    for (auto& handle : Snapshot(_cameras))
        if (VirtualCamera* camera = handle.Get(); camera && camera->IsLive())
            camera->Compute(deltaTime);
    // Choose is asked again for each director, so a camera switched during an earlier director's
    // turn already counts.
    for (auto& handle : Snapshot(_directors))
        if (CameraDirector* director = handle.Get(); director && director->IsLive())
            director->Show(Choose(), deltaTime);
}

}  // namespace engine
