#pragma once

#include <cstddef>

namespace engine::nrbf {

// Bounds the reader holds untrusted input to. The defaults leave room for any save file many times
// over while capping memory at a few tens of megabytes whatever the input claims.
struct ReadLimits {
    // Records nested inside one another, and the longest chain of references between objects.
    std::size_t maxDepth = 256;
    // Objects, member values and array slots of the whole graph together. A run of nulls counts
    // every slot it fills, so a few bytes cannot ask for a huge array.
    std::size_t maxEntries = std::size_t{1} << 20;
};

}  // namespace engine::nrbf
