#pragma once

namespace engine {

class RoutineRunner;

// Shared between a scheduled routine or delayed call and the handles given out for it, so that a
// handle can still be asked about its work after the runner forgot it or was destroyed.
struct RunControl {
    RoutineRunner* runner = nullptr;  // none once the runner is gone
    bool active = true;
};

}  // namespace engine
