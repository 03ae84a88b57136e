#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

struct ObjectTree;

// A loaded, checked template of scene objects: the root entry of a prefab file with its children and
// components. AssetManager::Instantiate makes scene objects from it; the prefab itself never changes.
class Prefab : public Object {
  public:
    Prefab(std::string key, std::shared_ptr<const ObjectTree> tree);
    ~Prefab() override;

    const std::string& Key() const { return _key; }
    // The name its instances get unless an instance entry renames them.
    const std::string& Name() const;
    const ObjectTree& Tree() const { return *_tree; }

  private:
    std::string _key;
    std::shared_ptr<const ObjectTree> _tree;
};

}  // namespace engine
