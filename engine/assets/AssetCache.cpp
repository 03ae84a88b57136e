/*
 * Turns a key into the one shared instance of a data asset or prefab. A fetch answers from _assets
 * when it can; otherwise it reads the JSON document, builds the asset and stores it only once
 * everything has succeeded, so a failed key is read afresh next time. Assets named inside a file
 * load through this same cache, and _loading is the stack of keys still being read, which
 * ReadDocument searches for cycles. Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/assets/AssetCache.h"

#include <algorithm>

#include "engine/assets/AssetKey.h"
#include "engine/assets/DocumentReader.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/ObjectFileParser.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"

namespace engine {
namespace {

// Marks a key as being loaded for as long as it lives.
class LoadingMark {
  public:
    LoadingMark(std::vector<std::string>& loading, const std::string& key) : _loading(loading) {
        _loading.push_back(key);
    }
    // Removes the last entry rather than a named one, so marks must end in the reverse order of
    // their making. Nested scopes ensure that, on early returns and exceptions too.
    ~LoadingMark() { _loading.pop_back(); }
    // A copy would pop an entry it never pushed.
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

  private:
    std::vector<std::string>& _loading;
};

void WarnAll(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        Log::Warning(warning);
}

}  // namespace

AssetCache::AssetCache(World& world) : _world(world) {}

std::string AssetCache::KeyProblem(const std::string& key) const {
    return DocumentReader::Problem(_root, key);
}

std::string AssetCache::CycleProblem(const std::string& key) const {
    // With a, b and c loading and b asked for again, the text ends in "b -> c -> b". The search
    // starts the chain at b because a only leads to the cycle and is not part of it.
    auto first = std::find(_loading.begin(), _loading.end(), key);
    if (first == _loading.end())
        return {};
    std::string chain;
    for (auto it = first; it != _loading.end(); ++it)
        chain += *it + " -> ";
    return "cycle of assets: " + chain + key;
}

// typeid gives the asset's dynamic type here, so the message names what the file really made. An
// object that is not a DataAsset has no key to show and leaves the quotes empty.
std::string AssetCache::TypeMismatch(const Object& asset, std::type_index wanted) const {
    const TypeRegistry& registry = _world.Service<TypeRegistry>();
    const auto* data = dynamic_cast<const DataAsset*>(&asset);
    return "asset '" + (data ? data->Key() : std::string()) + "' is a " +
           registry.DisplayName(typeid(asset)) + ", not a " + registry.DisplayName(wanted);
}

// A use count of 1 means the map is the only owner. An asset still held elsewhere stays cached,
// and nothing here tries again later: another call is needed once that owner lets go.
void AssetCache::EvictIfUnused(const std::string& key) {
    auto it = _assets.find(key);
    if (it != _assets.end() && it->second.use_count() == 1)
        _assets.erase(it);
}

namespace {

// The cached instance of key as T, else what read() makes of the file. A key cached as the other
// kind of asset is refused, naming both kinds.
template <class T, class Read>
LoadResult<std::shared_ptr<T>> FetchAs(const std::unordered_map<std::string, std::shared_ptr<Object>>& assets,
                                       const std::string& key, const char* kind, const char* otherKind,
                                       Read read) {
    // The iterator is not used after read(), which may insert into this same map and so invalidate
    // it.
    auto cached = assets.find(key);
    if (cached != assets.end()) {
        if (auto asset = std::dynamic_pointer_cast<T>(cached->second))
            return LoadResult<std::shared_ptr<T>>::Success(std::move(asset));
        return LoadResult<std::shared_ptr<T>>::Failure("asset '" + key + "' is " + otherKind + ", not " +
                                                       kind);
    }
    // Failures that read() returns pass through unchanged; only exceptions are caught here and
    // given the file's name, as in "levels/a.json: ...".
    try {
        return read();
    } catch (const std::exception& error) {
        return LoadResult<std::shared_ptr<T>>::Failure(AssetKey::FileName(key) + ": " + error.what());
    }
}

}  // namespace

LoadResult<std::shared_ptr<DataAsset>> AssetCache::FetchDataAsset(const std::string& key) {
    return FetchAs<DataAsset>(_assets, key, "a data asset", "a prefab", [&] { return ReadDataAsset(key); });
}

LoadResult<std::shared_ptr<Prefab>> AssetCache::FetchPrefab(const std::string& key) {
    return FetchAs<Prefab>(_assets, key, "a prefab", "a data asset", [&] { return ReadPrefab(key); });
}

// The file of a key that is not already being loaded further up: a file that contains itself is refused.
LoadResult<nlohmann::json> AssetCache::ReadDocument(const std::string& key) const {
    // Checked before the file is opened, so a cycle ends at its first repeated key instead of
    // recursing without end.
    std::string cycle = CycleProblem(key);
    if (!cycle.empty())
        return LoadResult<nlohmann::json>::Failure(cycle);
    return DocumentReader::Read(_root, key);
}

LoadResult<std::shared_ptr<DataAsset>> AssetCache::ReadDataAsset(const std::string& key) {
    using Result = LoadResult<std::shared_ptr<DataAsset>>;
    LoadResult<nlohmann::json> document = ReadDocument(key);
    if (!document)
        return Result::Failure(document.Error());
    const nlohmann::json& json = document.Value();
    const std::string file = AssetKey::FileName(key);
    auto typeName = json.find("type");
    if (typeName == json.end() || !typeName->is_string())
        return Result::Failure(file + ": \"type\" must name the data asset's type");
    const auto* type = _world.Service<TypeRegistry>().FindDataAsset(typeName->get<std::string>());
    if (!type)
        return Result::Failure(file + ": unknown data asset type '" + typeName->get<std::string>() + "'");

    // Set after ReadDocument, which would otherwise find this very key in _loading and report a
    // cycle, and before the fields are read, since they may fetch further assets through this
    // cache.
    LoadingMark mark(_loading, key);
    void* instance = nullptr;
    std::shared_ptr<DataAsset> asset = type->create(instance);
    asset->_key = key;
    ReadContext context(_world.Service<TypeRegistry>(), *this, false);
    context.SetFile(file);
    context.SetComponent("type '" + type->name + "'");
    // A null document for files without "fields", so that ReadFields still runs and decides
    // whether the type accepts that. It is static because the code below keeps only its address.
    static const nlohmann::json kNoFields;
    auto fields = json.find("fields");
    const bool read = type->description.ReadFields(
        context, ContentValue(fields == json.end() ? &kNoFields : &*fields), instance);
    // A misspelt top-level key only warns and does not fail the load.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "version" && it.key() != "type" && it.key() != "fields")
            context.Warn("unknown key \"" + it.key() + "\" ignored");
    }
    // Logged before the result is looked at, so the warnings appear even when the load fails.
    WarnAll(context.Warnings());
    if (!read)
        return Result::Failure(context.Error());
    // The map takes a copy and the caller gets the other reference, so the use count stays above 1
    // while the caller holds the asset.
    _assets[key] = asset;
    return Result::Success(std::move(asset));
}

LoadResult<std::shared_ptr<Prefab>> AssetCache::ReadPrefab(const std::string& key) {
    using Result = LoadResult<std::shared_ptr<Prefab>>;
    LoadResult<nlohmann::json> document = ReadDocument(key);
    if (!document)
        return Result::Failure(document.Error());

    // Covers both the parse and the trial build, as each is given this cache and may load other
    // assets through it.
    LoadingMark mark(_loading, key);
    TypeRegistry& registry = _world.Service<TypeRegistry>();
    LoadResult<ObjectTree> tree = ObjectFileParser(registry, *this).ParsePrefab(key, document.Value());
    if (!tree)
        return Result::Failure(tree.Error());
    // A trial build reads every field and binds every reference now, so that a bad prefab fails its
    // load rather than some later instantiation. Nothing of it outlives this block.
    {
        World::ConstructionScope scope(_world);
        std::vector<std::string> warnings;
        LoadResult<std::vector<SceneObject*>> built =
            ObjectBuilder(_world, registry, *this).Build(tree.Value(), nullptr, &warnings);
        WarnAll(warnings);
        if (!built)
            return Result::Failure(built.Error());
        // Runs while the construction scope is still open, so the trial objects are given up
        // before the scope ends.
        ObjectBuilder::Discard(_world, built.Value());
    }
    // The tree is moved out only now because the trial build still needed it. It becomes const
    // since every later instance is built from this one copy.
    auto prefab = std::make_shared<Prefab>(key, std::make_shared<const ObjectTree>(std::move(tree.Value())));
    _assets[key] = prefab;
    return Result::Success(std::move(prefab));
}

}  // namespace engine
