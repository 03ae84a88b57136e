#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/LoadResult.h"
#include "engine/assets/ObjectTree.h"
#include "engine/core/Handle.h"

namespace engine {

class AssetCache;
class Component;
class ReadContext;
class SceneObject;
class TypeRegistry;
class World;

// Makes scene objects from an ObjectTree: (1) every object and component in file order, depth first,
// reading the fields; (2) every {"ref"} bound. It must run inside an open World::ConstructionScope,
// whose closing then runs the creation steps in the same order. On failure nothing it built remains.
class ObjectBuilder {
  public:
    ObjectBuilder(World& world, TypeRegistry& registry, AssetCache& cache);

    // Roots go under parent, or into the active scene. warnings, when given, receives the notes of
    // the reading (unknown fields); a tree that was checked before has no news and passes none.
    LoadResult<std::vector<SceneObject*>> Build(const ObjectTree& tree, SceneObject* parent,
                                                std::vector<std::string>* warnings = nullptr);

    // Destroys built roots at once. Inside the construction scope none of them ran a creation step.
    static void Discard(World& world, const std::vector<SceneObject*>& roots);

  private:
    struct Entity {
        SceneObject* object = nullptr;
        Component* component = nullptr;
    };

    bool BuildObject(const ObjectPlan& plan, SceneObject* parent, ReadContext& context, bool isRoot);
    bool Bind(ReadContext& context);
    void Rollback();

    World& _world;
    TypeRegistry& _registry;
    AssetCache& _cache;
    std::vector<std::unordered_map<std::string, Entity>> _entities;  // per scope
    std::vector<Handle<SceneObject>> _roots;
};

}  // namespace engine
