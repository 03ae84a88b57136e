#pragma once

#include <string>
#include <vector>

#include "engine/assets/ObjectPlan.h"

namespace engine {

// The checked contents of a scene or prefab file: what the builder turns into scene objects.
// Internal to the assets module.
struct ObjectTree {
    std::string key;
    std::string name;  // the scene's name; a prefab's root name
    std::vector<ObjectPlan> roots;
    int scopeCount = 1;
    int depth = 0;  // objects on the longest path from a root down, the root counted
};

}  // namespace engine
