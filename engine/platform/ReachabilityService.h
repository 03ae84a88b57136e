#pragma once

#include <cstddef>

#include "engine/core/World.h"

namespace engine {

// Whether the device can reach any network, reached as world.Service<ReachabilityService>(). A
// desktop is taken to be online; a test or the "--offline" option says otherwise. Every question is
// counted, so a test can see that a caller asked before it refused.
class ReachabilityService : public WorldService {
  public:
    explicit ReachabilityService(World&) {}

    bool IsReachable() const {
        ++_questions;
        return _reachable;
    }
    void SetReachable(bool reachable) { _reachable = reachable; }
    size_t Questions() const { return _questions; }

  private:
    bool _reachable = true;
    mutable size_t _questions = 0;
};

}  // namespace engine
