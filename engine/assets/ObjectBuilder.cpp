/*
 * Turns a tree of plans into live scene objects in two passes. BuildObject creates an object,
 * applies its plan, adds its components, reads their fields and recurses into the children, filing
 * whatever has an id in _entities. Bind then resolves the references that the context gathered on
 * the way; waiting until then lets a reference point to something built later. _entities and
 * _roots serve one Build call and are reset at its start, and a failure or exception in either
 * pass rolls the built roots back.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/ContentValue.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ObjectBuilder::ObjectBuilder(World& world, TypeRegistry& registry, AssetCache& cache)
    : _world(world), _registry(registry), _cache(cache) {}

LoadResult<std::vector<SceneObject*>> ObjectBuilder::Build(const ObjectTree& tree, SceneObject* parent,
                                                           std::vector<std::string>* warnings) {
    using Result = LoadResult<std::vector<SceneObject*>>;
    // One id map per scope, so the same id may occur in two scopes. Scope numbers index this
    // vector unchecked and must lie below scopeCount.
    _entities.assign(static_cast<size_t>(tree.scopeCount), {});
    _roots.clear();
    ReadContext context(_registry, _cache, true);
    try {
        bool ok = true;
        for (const ObjectPlan& root : tree.roots) {
            ok = BuildObject(root, parent, context, true);
            if (!ok)
                break;
        }
        ok = ok && Bind(context);
        // Copied before the outcome is looked at, so a failed build hands over its warnings too;
        // an exception skips this.
        if (warnings)
            *warnings = context.Warnings();
        if (!ok) {
            Rollback();
            return Result::Failure(context.Error());
        }
    } catch (const std::exception& error) {
        Rollback();
        return Result::Failure(tree.key + ".json: building its objects failed: " + error.what());
    }
    std::vector<SceneObject*> roots;
    for (const Handle<SceneObject>& root : _roots)
        roots.push_back(root.Get());
    return Result::Success(std::move(roots));
}

bool ObjectBuilder::BuildObject(const ObjectPlan& plan, SceneObject* parent, ReadContext& context,
                                bool isRoot) {
    SceneObject& object = _world.CreateObject(plan.name, parent);
    // Recorded before the steps that can fail, so that Rollback also reaches a half-built root.
    // Children are not recorded, as they go with their root.
    if (isRoot)
        _roots.emplace_back(object);
    if (plan.tag)
        object.SetTag(*plan.tag);
    if (plan.layer)
        object.SetLayer(*plan.layer);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(plan.position);
    transform.SetLocalEulerAngles(plan.rotation);
    transform.SetLocalScale(plan.scale);
    // One object may be known by ids in several scopes. The null component marks an id that names
    // the object itself.
    for (const auto& [scope, id] : plan.ids)
        _entities[static_cast<size_t>(scope)][id] = {&object, nullptr};

    // The whole recursion shares one context. Children overwrite these settings, which does no
    // harm because an object's own components are read before its first child is built.
    context.SetFile(plan.file);
    context.SetObject(plan.Describe());
    context.SetScope(plan.scope);
    context.SetQuiet(plan.fromPrefab);
    for (const ComponentPlan& component : plan.components) {
        context.SetComponent("component '" + component.type + "'");
        const TypeRegistry::ComponentType* type = _registry.FindComponent(component.type);
        if (!type)
            return context.Fail("unknown component type '" + component.type + "'");
        TypeRegistry::AddedComponent added = type->add(object);
        if (!component.enabled)
            added.component->SetEnabled(false);
        if (!type->description.ReadFields(context, ContentValue(&component.fields), added.instance))
            return false;
        // Object and component ids share the scope's map, and a repeated id replaces the earlier
        // entry. A component without an id cannot be the target of a reference.
        if (!component.id.empty())
            _entities[static_cast<size_t>(plan.scope)][component.id] = {&object, added.component};
    }
    context.SetComponent({});
    // Under construction no hook runs yet: the object starts inactive once the scope closes.
    if (!plan.active)
        object.SetActive(false);
    for (const ObjectPlan& child : plan.children) {
        if (!BuildObject(child, &object, context, false))
            return false;
    }
    return true;
}

bool ObjectBuilder::Bind(ReadContext& context) {
    for (ReadContext::PendingReference& reference : context.TakeReferences()) {
        // Only the reference's own scope is searched, so an id that exists in another scope still
        // counts as dangling.
        const auto& ids = _entities[static_cast<size_t>(reference.scope)];
        auto target = ids.find(reference.id);
        if (target == ids.end())
            return context.FailAt(reference.location,
                                  "dangling reference \"" + reference.id +
                                      "\": no object or component of the file has this id");
        // bind gets a null component when the id names an object. It returns an empty string on
        // success, or else the words that finish the message below.
        const std::string problem = reference.bind(target->second.object, target->second.component);
        if (!problem.empty())
            return context.FailAt(reference.location, "reference \"" + reference.id + "\" " + problem);
    }
    return true;
}

void ObjectBuilder::Rollback() {
    std::vector<SceneObject*> roots;
    // A handle whose root is already gone is skipped, since Discard dereferences each pointer
    // without a check.
    for (const Handle<SceneObject>& root : _roots)
        if (root)
            roots.push_back(root.Get());
    Discard(_world, roots);
    _roots.clear();
}

void ObjectBuilder::Discard(World& world, const std::vector<SceneObject*>& roots) {
    // Goes backwards, so the root built last is destroyed first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        world.DestroyImmediate(**it);
}

}  // namespace engine
