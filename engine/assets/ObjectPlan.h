#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentPlan.h"
#include "engine/core/Math.h"

namespace engine {

// A checked object entry of a scene or prefab file, prefab instances already expanded. Internal to
// the assets module.
struct ObjectPlan {
    std::string file;         // the file the entry comes from, as messages name it
    std::string path;         // name path inside that file: "Level/Blocks/Block"
    int scope = 0;            // the id namespace of that file instance
    bool fromPrefab = false;  // copied from a prefab, whose load reported its warnings already
    // Ids the object is known by: its own in its file, and the instance id in the outer file.
    std::vector<std::pair<int, std::string>> ids;
    std::string name = "Object";
    std::optional<std::string> tag;
    std::optional<int> layer;
    bool active = true;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  // Euler degrees
    Vec3 scale{1.0f};
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;

    // "object 'Level/Block' (id "b1")", for messages.
    std::string Describe() const;
};

}  // namespace engine
