#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadResult.h"
#include "engine/assets/ObjectTree.h"

namespace engine {

class AssetCache;
class TypeRegistry;

// Checks the structure of a scene or prefab file and turns it into an ObjectTree: object keys,
// transforms, component types, unique ids, and prefab instances expanded from the cache (a prefab that
// contains itself is refused there). Component fields are read later, by the builder.
class ObjectFileParser {
  public:
    // Deeper files are refused: no scene needs more, and reading, building and walking a tree
    // recurse once per level.
    static constexpr int kMaxDepth = 100;

    ObjectFileParser(TypeRegistry& registry, AssetCache& cache);

    // {"version": 1, "name": "...", "objects": [...]}
    LoadResult<ObjectTree> ParseScene(const std::string& key, const nlohmann::json& document);
    // {"version": 1, "root": {...}}
    LoadResult<ObjectTree> ParsePrefab(const std::string& key, const nlohmann::json& document);

  private:
    bool ParseEntry(const nlohmann::json& entry, const std::string& parentPath, int index, ObjectPlan& out);
    bool ReachDepth(int depth);
    bool ParseObject(const nlohmann::json& entry, const std::string& parentPath, ObjectPlan& out);
    bool ParseInstance(const nlohmann::json& entry, const std::string& parentPath, ObjectPlan& out);
    bool ParseComponents(const nlohmann::json& list, ObjectPlan& out);
    bool ParseComponent(const nlohmann::json& entry, int index, ObjectPlan& out);
    bool ParseChildren(const nlohmann::json& list, ObjectPlan& out);
    bool ParsePose(const nlohmann::json& entry, ObjectPlan& out);
    bool ReadVec3(const nlohmann::json& entry, const char* key, Vec3& out);
    bool ReadString(const nlohmann::json& entry, const char* key, std::string& out);
    bool ClaimId(const nlohmann::json& entry, ObjectPlan& out);
    void WarnLateFirstComponents() const;
    void WarnUnknownKeys(const nlohmann::json& entry, const std::vector<std::string>& known);
    bool Fail(const std::string& problem);
    LoadResult<ObjectTree> Finish(bool ok);

    TypeRegistry& _registry;
    AssetCache& _cache;
    ObjectTree _tree;
    std::string _file;
    std::string _where;          // the object (and component) being parsed, for messages
    std::set<std::string> _ids;  // of this file
    int _depth = 0;              // of the entry being parsed, a root being 1
    std::string _error;
};

}  // namespace engine
