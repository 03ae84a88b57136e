/*
 * Holds a shared, constant tree and takes the name from it, so the tree pointer must not be null.
 */
#include "engine/assets/Prefab.h"

#include "engine/assets/ObjectTree.h"

namespace engine {

Prefab::Prefab(std::string key, std::shared_ptr<const ObjectTree> tree)
    : _key(std::move(key)), _tree(std::move(tree)) {}

Prefab::~Prefab() = default;

const std::string& Prefab::Name() const {
    return _tree->name;
}

}  // namespace engine
