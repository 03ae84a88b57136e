#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/StandInAnswer.h"

namespace engine {

// The kinds of vibration the game asks for. On a phone: the device's default pattern, a 100 ms
// buzz and a 50 ms tap.
enum class VibrationKind : uint8_t { Standard, Peek, Pop };

// Milliseconds a kind lasts on a phone; the default pattern is the device's own, given as 0.
int VibrationMilliseconds(VibrationKind kind);
const char* ToString(VibrationKind kind);

// The device's vibration motor, reached as world.Service<VibrationService>(). A desktop has none:
// every request is kept, in order, instead of being felt, so tests and developers can see what the
// game asked for. Vibrating is fire-and-forget, so nothing answers a request; the platform's set-up
// does answer, on the main thread at the start of a frame, as SetInitializeAnswer says (at once by
// default; later, never, or a failure for a device without a motor). Requests are kept whatever the
// set-up answered; each says whether a motor would have felt it.
class VibrationService : public WorldService {
  public:
    struct Request {
        VibrationKind kind;
        uint64_t frame;  // the world's frame count when it was asked for
        bool felt;       // the set-up had succeeded: a phone would have vibrated
    };

    explicit VibrationService(World& world) : _world(world) {}

    void SetInitializeAnswer(StandInAnswer answer) { _initializeAnswer = std::move(answer); }
    // Prepares the platform's vibration support; later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // The set-up failed: no request is felt for the rest of the run.
    bool IsUnavailable() const { return _unavailable; }

    void Vibrate(VibrationKind kind);

    const std::vector<Request>& Requests() const { return _requests; }
    size_t Count(VibrationKind kind) const;
    void ClearRequests() { _requests.clear(); }

  private:
    World& _world;
    StandInAnswer _initializeAnswer;
    bool _initializing = false;
    bool _initialized = false;
    bool _unavailable = false;
    std::vector<Request> _requests;
};

}  // namespace engine
