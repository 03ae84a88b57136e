#pragma once

#include <memory>

#include "engine/routines/RunControl.h"

namespace engine {

// Refers to a delayed call. Reads as pending until the call has run or was cancelled.
class DelayHandle {
  public:
    DelayHandle() = default;

    bool IsPending() const { return _control && _control->active; }
    // Same as RoutineRunner::Cancel(*this).
    void Cancel() const;

    bool operator==(const DelayHandle& other) const { return _control == other._control; }

  private:
    friend class RoutineRunner;
    explicit DelayHandle(std::shared_ptr<RunControl> control) : _control(std::move(control)) {}

    std::shared_ptr<RunControl> _control;
};

}  // namespace engine
