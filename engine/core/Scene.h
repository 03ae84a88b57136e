#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class World;

// A loaded scene: a named set of root objects. Children belong to the scene of their root.
class Scene : public Object {
  public:
    Scene(World& world, std::string name, std::string key)
        : _world(world), _name(std::move(name)), _key(std::move(key)) {}

    const std::string& Name() const { return _name; }
    // The content key the scene was loaded from; empty for scenes made in code.
    const std::string& Key() const { return _key; }
    std::vector<SceneObject*> RootObjects() const;

  private:
    World& _world;
    std::string _name;
    std::string _key;
};

}  // namespace engine
