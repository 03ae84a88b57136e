#pragma once

#include <functional>

namespace engine {

// `co_await WaitUntil{predicate}` inside a Routine: goes on at once when the predicate already holds,
// otherwise the predicate is asked again once per frame and the routine resumes in the first frame in
// which it holds. An empty predicate counts as holding.
struct WaitUntil {
    std::function<bool()> predicate;
};

}  // namespace engine
