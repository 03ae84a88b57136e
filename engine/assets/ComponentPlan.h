#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A checked component entry of a scene or prefab file. Internal to the assets module.
struct ComponentPlan {
    std::string type;
    std::string id;
    bool enabled = true;
    nlohmann::json fields;  // an object, or null
};

}  // namespace engine
