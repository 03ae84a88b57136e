#pragma once

namespace MorvaneSdk::Core {

// A completion flag that a producer and its waiters share through a std::shared_ptr: the producer
// sets it once its work is done and never clears it; waiters (the loading screen) only read it.
struct CompletedChecking {
    bool IsCcompleted = false;
};

}  // namespace MorvaneSdk::Core
