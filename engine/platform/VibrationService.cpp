/*
 * Records vibration requests, each stamped with the frame and with whether the set-up had
 * succeeded by then. Initialize starts that set-up, and its answer arrives later through Deliver,
 * setting either _initialized or _unavailable.
 */
#include "engine/platform/VibrationService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

int VibrationMilliseconds(VibrationKind kind) {
    switch (kind) {
        case VibrationKind::Standard:
            return 0;
        case VibrationKind::Peek:
            return 100;
        case VibrationKind::Pop:
            return 50;
    }
    // Reached only by a value outside the named kinds.
    return 0;
}

const char* ToString(VibrationKind kind) {
    switch (kind) {
        case VibrationKind::Standard:
            return "Standard";
        case VibrationKind::Peek:
            return "Peek";
        case VibrationKind::Pop:
            return "Pop";
    }
    return "Unknown";
}

void VibrationService::Initialize() {
    // The flag is never reset, so a failed set-up is not tried again.
    if (_initializing)
        return;
    _initializing = true;
    Deliver(
        _world.Service<MainThreadQueue>(), _initializeAnswer, [this] { _initialized = true; },
        [this](const std::string& reason) {
            _unavailable = true;
            Log::Warning("VibrationService: no vibration on this device (" + reason + ")");
        });
}

// _initialized is copied at the moment of the request: one made before the set-up answers stays
// unfelt, even if the set-up then succeeds.
void VibrationService::Vibrate(VibrationKind kind) {
    // No motor on a desktop: the request is only recorded.
    _requests.push_back({kind, _world.GetTime().FrameCount(), _initialized});
}

size_t VibrationService::Count(VibrationKind kind) const {
    return static_cast<size_t>(std::count_if(_requests.begin(), _requests.end(),
                                             [kind](const Request& r) { return r.kind == kind; }));
}

}  // namespace engine
