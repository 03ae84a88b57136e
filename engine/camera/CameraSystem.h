#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class CameraDirector;
class VirtualCamera;

// Runs the virtual cameras and directors of one world: world.Service<CameraSystem>(), created by the
// first camera or director that goes live.
//
// Once per frame, at FrameStage::EndFrame — after every OnLateUpdate, so that targets moved by
// updates, physics, routines, tweens and late updates are where they will be shown — on the frame's
// game time (a time scale of 0 holds the cameras and any blend):
//   1. every live VirtualCamera is computed (body, extensions, aim; see VirtualCamera), in the order
//      the cameras went live;
//   2. every live CameraDirector picks the camera to show and writes its pose (see CameraDirector).
// A camera that goes live during the pass may be shown at once (at the pose it went live with) and is
// computed from the next frame on.
//
// The camera to show is the live camera of highest priority; among cameras of equal priority, the
// one that went live most recently (activating a camera's object, or enabling the camera, counts as
// going live; changing its priority does not).
class CameraSystem : public WorldService {
  public:
    explicit CameraSystem(World& world);
    ~CameraSystem() override;
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;

    // The camera to show now, or none when no camera is live.
    VirtualCamera* Choose() const;

  private:
    friend class VirtualCamera;
    friend class CameraDirector;

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraDirector& director);
    void Remove(CameraDirector& director);
    void Update();

    World& _world;
    World::HookId _hook = 0;
    // Live cameras in the order they went live.
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraDirector*> _directors;
    uint64_t _nextLiveOrder = 1;
};

}  // namespace engine
