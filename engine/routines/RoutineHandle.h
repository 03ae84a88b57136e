#pragma once

#include <memory>

#include "engine/routines/RunControl.h"

namespace engine {

// Refers to a started routine. Copies refer to the same routine; an empty handle refers to none.
// Safe to keep after the routine ended or the world went away: it then reads as not running.
class RoutineHandle {
  public:
    RoutineHandle() = default;

    bool IsRunning() const { return _control && _control->active; }
    // Same as RoutineRunner::Stop(*this).
    void Stop() const;

    bool operator==(const RoutineHandle& other) const { return _control == other._control; }

  private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::shared_ptr<RunControl> control) : _control(std::move(control)) {}

    std::shared_ptr<RunControl> _control;
};

}  // namespace engine
