/*
 * Finds a scene's roots by scanning the world's objects on each call; no list of roots is stored.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (SceneObject* object : _world.AllObjects())
        if (!object->Parent() && object->GetScene() == this)
            roots.push_back(object);
    return roots;
}

}  // namespace engine
