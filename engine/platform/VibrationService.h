#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// The kinds of vibration the game asks for. On a phone: the device's default pattern, a 100 ms
// buzz and a 50 ms tap.
enum class VibrationKind : uint8_t { Standard, Peek, Pop };

// Milliseconds a kind lasts on a phone; the default pattern is the device's own, given as 0.
int VibrationMilliseconds(VibrationKind kind);
const char* ToString(VibrationKind kind);

// The device's vibration motor, reached as world.Service<VibrationService>(). A desktop has none:
// every request is kept, in order, instead of being felt, so tests and developers can see what the
// game asked for. Requests before Initialize are kept too; the platform's own set-up simply has not
// run yet.
class VibrationService : public WorldService {
  public:
    struct Request {
        VibrationKind kind;
        uint64_t frame;  // the world's frame count when it was asked for
    };

    explicit VibrationService(World& world) : _world(world) {}

    // Prepares the platform's vibration support; later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void Vibrate(VibrationKind kind);

    const std::vector<Request>& Requests() const { return _requests; }
    size_t Count(VibrationKind kind) const;
    void ClearRequests() { _requests.clear(); }

  private:
    World& _world;
    bool _initialized = false;
    std::vector<Request> _requests;
};

}  // namespace engine
