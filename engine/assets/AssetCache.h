#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/LoadResult.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The world's loaded data assets and prefabs, one instance per key, read from the content root
// (the app passes the repository's content/ folder, tests a fixture folder). Loads are synchronous
// here; AssetManager wraps them into handles that complete on a later frame.
class AssetCache : public WorldService {
  public:
    explicit AssetCache(World& world);

    void SetContentRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& ContentRoot() const { return _root; }

    // The cached instance, or the asset read now; a failure is logged as an error.
    template <class T>
    LoadResult<std::shared_ptr<T>> Load(const std::string& key) {
        LoadResult<std::shared_ptr<T>> result = Fetch<T>(key);
        if (!result)
            Log::Error(result.Error());
        return result;
    }

    // The same without logging, for loaders that report the failure inside a larger message.
    template <class T>
    LoadResult<std::shared_ptr<T>> Fetch(const std::string& key) {
        if constexpr (std::is_same_v<T, Prefab>) {
            return FetchPrefab(key);
        } else {
            static_assert(std::is_base_of_v<DataAsset, T>, "only data assets and prefabs are cached");
            LoadResult<std::shared_ptr<DataAsset>> asset = FetchDataAsset(key);
            if (!asset)
                return LoadResult<std::shared_ptr<T>>::Failure(asset.Error());
            auto typed = std::dynamic_pointer_cast<T>(asset.Value());
            if (!typed)
                return LoadResult<std::shared_ptr<T>>::Failure(TypeMismatch(*asset.Value(), typeid(T)));
            return LoadResult<std::shared_ptr<T>>::Success(std::move(typed));
        }
    }
    LoadResult<std::shared_ptr<DataAsset>> FetchDataAsset(const std::string& key);
    LoadResult<std::shared_ptr<Prefab>> FetchPrefab(const std::string& key);

    // Why the key names no content file, or "".
    std::string KeyProblem(const std::string& key) const;
    bool IsCached(const std::string& key) const { return _assets.count(key) > 0; }
    // Forgets the cached asset of the key when nothing outside the cache holds it any more.
    void EvictIfUnused(const std::string& key);

  private:
    LoadResult<nlohmann::json> ReadDocument(const std::string& key) const;
    LoadResult<std::shared_ptr<DataAsset>> ReadDataAsset(const std::string& key);
    LoadResult<std::shared_ptr<Prefab>> ReadPrefab(const std::string& key);
    // Non-empty when key is being loaded already: a file that (indirectly) contains itself.
    std::string CycleProblem(const std::string& key) const;
    std::string TypeMismatch(const Object& asset, std::type_index wanted) const;

    World& _world;
    std::filesystem::path _root;
    std::unordered_map<std::string, std::shared_ptr<Object>> _assets;
    std::vector<std::string> _loading;
};

}  // namespace engine
