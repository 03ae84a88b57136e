/*
 * Builds an object's label for messages, choosing the id from its own scope over a prefab
 * instance's id.
 */
#include "engine/assets/ObjectPlan.h"

namespace engine {

std::string ObjectPlan::Describe() const {
    std::string text = "object '" + path + "'";
    for (const auto& [idScope, id] : ids) {
        if (idScope == scope)
            return text + " (id \"" + id + "\")";
    }
    return text;
}

}  // namespace engine
