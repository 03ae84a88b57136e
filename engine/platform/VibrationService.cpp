#include "engine/platform/VibrationService.h"

#include <algorithm>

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
    _initialized = true;
}

void VibrationService::Vibrate(VibrationKind kind) {
    // No motor on a desktop: the request is only recorded.
    _requests.push_back({kind, _world.GetTime().FrameCount()});
}

size_t VibrationService::Count(VibrationKind kind) const {
    return static_cast<size_t>(std::count_if(_requests.begin(), _requests.end(),
                                             [kind](const Request& r) { return r.kind == kind; }));
}

}  // namespace engine
