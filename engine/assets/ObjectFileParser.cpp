/*
 * Turns a scene or prefab JSON document into an ObjectTree by recursive descent. ParseScene and
 * ParsePrefab start with a fresh tree, id set and depth, then ParseEntry hands each object entry
 * to ParseObject or, when it has a "prefab" key, to ParseInstance, which copies in the tree of the
 * cached prefab. ParseObject comes back to ParseEntry through ParseChildren. A step that fails
 * records its message through Fail and returns false, callers pass that up, and Finish makes the
 * result. _where moves along with the descent and goes into the messages, so the order of steps
 * within a method matters.
 */
#include "engine/assets/ObjectFileParser.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/ContentValue.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

const char* KindName(const nlohmann::json& value) {
    return ContentValue(&value).KindName();
}

// An empty parent path marks a root: "" and "Level" give "Level", while "Level" and "Block" give
// "Level/Block".
std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// "scenes/intro" gives "intro"; a key without a slash comes back whole.
std::string LastSegment(const std::string& key) {
    const size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

// Shifts a copied prefab subtree from the prefab's own scope numbers to free ones of the outer
// file. With base 4, scopes 0 and 1 become 4 and 5. Ids move by the same amount as the scopes, so
// each id still matches the objects of its namespace.
void Remap(ObjectPlan& plan, int base) {
    plan.scope += base;
    plan.fromPrefab = true;
    for (auto& id : plan.ids)
        id.first += base;
    for (ObjectPlan& child : plan.children)
        Remap(child, base);
}

}  // namespace

ObjectFileParser::ObjectFileParser(TypeRegistry& registry, AssetCache& cache)
    : _registry(registry), _cache(cache) {}

// Keeps the first message, since callers just unwind with false after it. The result is false in
// every case, so a check can report and leave in one return statement.
bool ObjectFileParser::Fail(const std::string& problem) {
    if (_error.empty())
        _error = _file + ": " + (_where.empty() ? std::string() : _where + ": ") + problem;
    return false;
}

// Moves the tree out on success, so anything that still reads _tree has to run before this.
LoadResult<ObjectTree> ObjectFileParser::Finish(bool ok) {
    if (!ok)
        return LoadResult<ObjectTree>::Failure(_error.empty() ? _file + ": cannot be read" : _error);
    return LoadResult<ObjectTree>::Success(std::move(_tree));
}

LoadResult<ObjectTree> ObjectFileParser::ParseScene(const std::string& key, const nlohmann::json& document) {
    _tree = ObjectTree{};
    _tree.key = key;
    _file = AssetKey::FileName(key);
    _ids.clear();
    _where.clear();
    _depth = 0;
    std::string name;
    if (!ReadString(document, "name", name))
        return Finish(false);
    // A missing name and an empty one both fall back to the key's last segment.
    _tree.name = name.empty() ? LastSegment(key) : name;
    auto objects = document.find("objects");
    // A document that is not a JSON object ends up here too, because find then returns end().
    if (objects == document.end() || !objects->is_array())
        return Finish(Fail("\"objects\" must be an array of object entries"));
    WarnUnknownKeys(document, {"version", "name", "objects"});
    for (size_t i = 0; i < objects->size(); ++i) {
        ObjectPlan plan;
        // The plan joins the tree after its whole subtree has parsed, so _tree.roots holds
        // complete entries at any time.
        if (!ParseEntry((*objects)[i], "", static_cast<int>(i), plan))
            return Finish(false);
        _tree.roots.push_back(std::move(plan));
    }
    // Needs the complete tree, as creation order runs across all roots, and has to come before
    // Finish moves the tree away. Prefab files skip this check: which component comes first is
    // settled by the scene.
    WarnLateFirstComponents();
    return Finish(true);
}

LoadResult<ObjectTree> ObjectFileParser::ParsePrefab(const std::string& key, const nlohmann::json& document) {
    _tree = ObjectTree{};
    _tree.key = key;
    _file = AssetKey::FileName(key);
    _ids.clear();
    _where.clear();
    _depth = 0;
    auto root = document.find("root");
    if (root == document.end() || !root->is_object())
        return Finish(Fail("\"root\" must be the prefab's root object entry"));
    WarnUnknownKeys(document, {"version", "root"});
    ObjectPlan plan;
    if (!ParseEntry(*root, "", 0, plan))
        return Finish(false);
    // Copied before the move below empties the plan.
    _tree.name = plan.name;
    _tree.roots.push_back(std::move(plan));
    return Finish(true);
}

bool ObjectFileParser::ParseEntry(const nlohmann::json& entry, const std::string& parentPath, int index,
                                  ObjectPlan& out) {
    // The name is not read yet, so the place is given by a position counted from 1: index 2 under
    // "Level" reads "Level/#3". ParseObject and ParseInstance replace it once they know a name.
    _where = "object '" + ChildPath(parentPath, "#" + std::to_string(index + 1)) + "'";
    if (!entry.is_object())
        return Fail(std::string("an object entry must be a JSON object, got ") + KindName(entry));
    // Raised around both kinds of entry and lowered again even on failure, so siblings start from
    // the same depth. A root is parsed at depth 1, its children at depth 2.
    ++_depth;
    const bool ok = entry.contains("prefab") ? ParseInstance(entry, parentPath, out)
                                             : ParseObject(entry, parentPath, out);
    --_depth;
    return ok;
}

// Checks the limit and also records the deepest level so far in _tree.depth. ParseInstance later
// relies on that number to judge a whole prefab without walking it. A depth equal to kMaxDepth is
// still accepted.
bool ObjectFileParser::ReachDepth(int depth) {
    if (depth > kMaxDepth)
        return Fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    _tree.depth = std::max(_tree.depth, depth);
    return true;
}

bool ObjectFileParser::ParseObject(const nlohmann::json& entry, const std::string& parentPath,
                                   ObjectPlan& out) {
    out.file = _file;
    out.scope = 0;
    // ReadString leaves its output alone when the key is missing, so the object keeps ObjectPlan's
    // default name "Object".
    if (!ReadString(entry, "name", out.name))
        return false;
    out.path = ChildPath(parentPath, out.name);
    // Set before the checks below so that their messages name the object; ClaimId then appends the
    // id to it.
    _where = "object '" + out.path + "'";
    if (!ReachDepth(_depth))
        return false;
    if (!ClaimId(entry, out))
        return false;
    std::string tag;
    if (!ReadString(entry, "tag", tag))
        return false;
    // Separates a missing tag, which leaves the optional unset, from one given as an empty string,
    // which sets it.
    if (entry.contains("tag"))
        out.tag = tag;
    if (auto layer = entry.find("layer"); layer != entry.end()) {
        // The range is tested on the 64-bit value, before the cast to int could cut a large number
        // down to a valid-looking layer.
        if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() >= kLayerCount)
            return Fail("\"layer\" must be an integer from 0 to " + std::to_string(kLayerCount - 1));
        out.layer = static_cast<int>(layer->get<int64_t>());
    }
    if (auto active = entry.find("active"); active != entry.end()) {
        if (!active->is_boolean())
            return Fail(std::string("\"active\" must be true or false, got ") + KindName(*active));
        out.active = active->get<bool>();
    }
    if (!ParsePose(entry, out))
        return false;
    // Has to run before the children are parsed: they overwrite _where, and a warning after them
    // would name the last descendant instead of this object.
    WarnUnknownKeys(entry, {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                            "components", "children"});
    // Components come before children because their messages extend this object's _where, which
    // ParseChildren does not restore.
    if (auto components = entry.find("components");
        components != entry.end() && !ParseComponents(*components, out))
        return false;
    if (auto children = entry.find("children"); children != entry.end() && !ParseChildren(*children, out))
        return false;
    return true;
}

// Replaces the entry with a copy of the prefab's tree, then lets the entry override the root's
// name, active flag and pose. Keys the entry leaves out keep the prefab's values. The copied
// objects keep the file and path they had in the prefab, so messages about them point into that
// file.
bool ObjectFileParser::ParseInstance(const nlohmann::json& entry, const std::string& parentPath,
                                     ObjectPlan& out) {
    const nlohmann::json& key = entry["prefab"];
    if (!key.is_string())
        return Fail(std::string("\"prefab\" must be a prefab's asset key, got ") + KindName(key));
    const std::string prefabKey = key.get<std::string>();
    std::string name;
    if (!ReadString(entry, "name", name))
        return false;
    if (!name.empty())
        _where = "object '" + ChildPath(parentPath, name) + "'";
    _where += " (prefab \"" + prefabKey + "\")";
    // The returned shared_ptr stays in this local and keeps the tree referred to by inner alive
    // until the copy is made.
    LoadResult<std::shared_ptr<Prefab>> prefab = _cache.FetchPrefab(prefabKey);
    if (!prefab)
        return Fail("cannot instantiate prefab '" + prefabKey + "': " + prefab.Error());
    const ObjectTree& inner = prefab.Value()->Tree();
    // The prefab's root sits at the instance's own depth, hence the minus one: an instance at
    // depth 3 of a prefab 4 deep reaches 3 + 4 - 1 = 6. Testing first avoids copying a tree that
    // would be refused.
    if (!ReachDepth(_depth + inner.depth - 1))
        return false;
    // A copy, because the cached prefab is shared by its instances and Remap changes what it is
    // given. front() relies on a prefab tree having a root, which ParsePrefab adds before it
    // succeeds.
    out = inner.roots.front();
    // The prefab's ids stay among themselves: its scopes are renumbered after this file's.
    Remap(out, _tree.scopeCount);
    // Reserves the numbers just used. With a count of 1, a prefab of 3 scopes takes 1, 2 and 3,
    // and the count becomes 4, the base for the next instance.
    _tree.scopeCount += inner.scopeCount;
    if (entry.contains("name"))
        out.name = name;
    else
        _where = "object '" + ChildPath(parentPath, out.name) + "' (prefab \"" + prefabKey + "\")";
    // Must follow Remap: the instance's id belongs to scope 0, this file, and would otherwise be
    // shifted into the prefab's namespace.
    if (!ClaimId(entry, out))
        return false;
    if (auto active = entry.find("active"); active != entry.end()) {
        if (!active->is_boolean())
            return Fail(std::string("\"active\" must be true or false, got ") + KindName(*active));
        out.active = active->get<bool>();
    }
    if (!ParsePose(entry, out))
        return false;
    // Tag, layer, components and children are not among the overrides, so on an instance they are
    // reported and ignored.
    WarnUnknownKeys(entry, {"prefab", "id", "name", "active", "position", "rotation", "scale"});
    return true;
}

bool ObjectFileParser::ParseComponents(const nlohmann::json& list, ObjectPlan& out) {
    if (!list.is_array())
        return Fail(std::string("\"components\" must be an array, got ") + KindName(list));
    const std::string where = _where;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!ParseComponent(list[i], static_cast<int>(i), out))
            return false;
        // ParseComponent leaves its own suffix on _where. Without this reset the second component
        // would be reported as part of the first.
        _where = where;
    }
    return true;
}

bool ObjectFileParser::ParseComponent(const nlohmann::json& entry, int index, ObjectPlan& out) {
    const std::string where = _where;
    _where = where + ", component #" + std::to_string(index + 1);
    if (!entry.is_object())
        return Fail(std::string("a component entry must be a JSON object, got ") + KindName(entry));
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
        return Fail("\"type\" must name the component's type");
    ComponentPlan plan;
    plan.type = type->get<std::string>();
    // Replaces the position with the type name, starting again from the saved prefix so that the
    // two do not pile up.
    _where = where + ", component '" + plan.type + "'";
    if (!_registry.FindComponent(plan.type))
        return Fail("unknown component type '" + plan.type + "'");
    if (!ReadString(entry, "id", plan.id))
        return false;
    if (entry.contains("id")) {
        if (plan.id.empty())
            return Fail("\"id\" must not be empty");
        // Components and objects share one id set, so a component cannot reuse the id of an object
        // in the same file either.
        if (!_ids.insert(plan.id).second)
            return Fail("id \"" + plan.id + "\" is used twice in this file");
    }
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
        if (!enabled->is_boolean())
            return Fail(std::string("\"enabled\" must be true or false, got ") + KindName(*enabled));
        plan.enabled = enabled->get<bool>();
    }
    if (auto fields = entry.find("fields"); fields != entry.end()) {
        // Null is accepted like an object, so "fields" may be present without content.
        if (!fields->is_object() && !fields->is_null())
            return Fail(std::string("\"fields\" must be an object, got ") + KindName(*fields));
        plan.fields = *fields;
    }
    WarnUnknownKeys(entry, {"type", "id", "enabled", "fields"});
    out.components.push_back(std::move(plan));
    return true;
}

bool ObjectFileParser::ParseChildren(const nlohmann::json& list, ObjectPlan& out) {
    if (!list.is_array())
        return Fail(std::string("\"children\" must be an array, got ") + KindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectPlan child;
        // out.path is the parent path here, so ParseObject must have set it before it gets to the
        // children.
        if (!ParseEntry(list[i], out.path, static_cast<int>(i), child))
            return false;
        out.children.push_back(std::move(child));
    }
    return true;
}

bool ObjectFileParser::ParsePose(const nlohmann::json& entry, ObjectPlan& out) {
    return ReadVec3(entry, "position", out.position) && ReadVec3(entry, "rotation", out.rotation) &&
           ReadVec3(entry, "scale", out.scale);
}

// A missing key succeeds and leaves out as it was: the default for a plain object, the prefab's
// value for an instance.
bool ObjectFileParser::ReadVec3(const nlohmann::json& entry, const char* key, Vec3& out) {
    auto value = entry.find(key);
    if (value == entry.end())
        return true;
    const std::string problem = std::string("\"") + key + "\" must be an array of 3 numbers";
    if (!value->is_array() || value->size() != 3)
        return Fail(problem);
    Vec3 read;
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& element = (*value)[static_cast<size_t>(i)];
        if (!element.is_number())
            return Fail(problem);
        const double number = element.get<double>();
        // Compared as a double, since converting a value beyond float's range is undefined: 1e39
        // is refused, as FLT_MAX is about 3.4e38.
        if (!std::isfinite(number) || std::abs(number) > FLT_MAX)
            return Fail(problem + " that fit a float");
        read[i] = static_cast<float>(number);
    }
    // Assigned after all three elements have passed, so a failure leaves out unchanged.
    out = read;
    return true;
}

bool ObjectFileParser::ReadString(const nlohmann::json& entry, const char* key, std::string& out) {
    auto value = entry.find(key);
    if (value == entry.end())
        return true;
    if (!value->is_string())
        return Fail(std::string("\"") + key + "\" must be a string, got " + KindName(*value));
    out = value->get<std::string>();
    return true;
}

// Records the id under scope 0, the number of the file being parsed. An object from a prefab may
// then hold two ids, such as (1, "b1") from the prefab and (0, "left") from its instance entry. A
// missing id is fine; an empty or repeated one is refused.
bool ObjectFileParser::ClaimId(const nlohmann::json& entry, ObjectPlan& out) {
    std::string id;
    if (!ReadString(entry, "id", id))
        return false;
    if (!entry.contains("id"))
        return true;
    if (id.empty())
        return Fail("\"id\" must not be empty");
    if (!_ids.insert(id).second)
        return Fail("id \"" + id + "\" is used twice in this file");
    out.ids.emplace_back(0, id);
    _where += " (id \"" + id + "\")";
    return true;
}

namespace {

// Points into the tree's vectors, so it is valid only while these are neither changed nor moved.
struct PlannedComponent {
    const ObjectPlan* object;
    const ComponentPlan* component;
};

// Components in the order their creation steps run: objects from first to last, each object's
// components, then its children. Those under an inactive object are created when it is activated,
// after all of these.
void CreationOrder(const ObjectPlan& plan, std::vector<PlannedComponent>& created,
                   std::vector<PlannedComponent>& later, bool active) {
    // An inactive parent sends its whole subtree to the later list, even children that are active
    // themselves.
    active = active && plan.active;
    for (const ComponentPlan& component : plan.components)
        (active ? created : later).push_back({&plan, &component});
    for (const ObjectPlan& child : plan.children)
        CreationOrder(child, created, later, active);
}

}  // namespace

// Flattens the tree into creation order and warns about each component whose type asks to be first
// but is not. This is a warning only; the scene still loads.
void ObjectFileParser::WarnLateFirstComponents() const {
    std::vector<PlannedComponent> order;
    std::vector<PlannedComponent> later;
    for (const ObjectPlan& root : _tree.roots)
        CreationOrder(root, order, later, true);
    order.insert(order.end(), later.begin(), later.end());
    // Starts at 1 because index 0 is the first place asked for. The index equals the number of
    // components ahead: at index 2 the message says that 2 come before it.
    for (size_t i = 1; i < order.size(); ++i) {
        const TypeRegistry::ComponentType* type = _registry.FindComponent(order[i].component->type);
        if (!type || !type->createdFirstInScene)
            continue;
        Log::Warning(_file + ": " + order[i].object->Describe() + ", component '" + order[i].component->type +
                     "': it must be the first component the scene creates, but " + std::to_string(i) +
                     " come before it (the first is '" + order[0].component->type + "' of " +
                     order[0].object->Describe() + "), and those cannot rely on it");
    }
}

// Reports keys outside the known list, mostly to expose typing mistakes, and lets the parse go on.
// The entry must be a JSON object, since key() throws on an array's iterator.
void ObjectFileParser::WarnUnknownKeys(const nlohmann::json& entry, const std::vector<std::string>& known) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        bool isKnown = false;
        for (const std::string& k : known)
            isKnown = isKnown || k == it.key();
        if (!isKnown)
            Log::Warning(_file + ": " + (_where.empty() ? std::string() : _where + ": ") + "unknown key \"" +
                         it.key() + "\" ignored");
    }
}

}  // namespace engine
