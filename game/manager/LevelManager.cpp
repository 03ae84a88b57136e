#include "game/manager/LevelManager.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/Injector.h"
#include "game/controller/MapController.h"
#include "game/data/LevelDatabase.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameManager.h"

namespace Upright {

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& t) {
    t.Field("_levelDatabase", &LevelManager::_levelDatabase).Required();
    t.Field("_mapParrent", &LevelManager::_mapParrent);
}

void LevelManager::DeclareInjected(engine::Injector& in) {
    in.Fill(_gameManager);
}

void LevelManager::OnCreate() {
    Inject(*this, GameScope::Global);
    _indexMap = -1;
    _requestedLevel = -1;
    if (_gameManager)
        _gameManager->UpdateLevelManager(this);
}

// A draw never repeats the map on screen when another one can be drawn: the player asked for a new
// level and should see one.
int LevelManager::DrawMapIndex(int count) const {
    int drawn = engine::Random::Range(kFirstDrawn, count);
    while (drawn == _indexMap && count - kFirstDrawn > 1)
        drawn = engine::Random::Range(kFirstDrawn, count);
    return drawn;
}

// The level just asked for, asked again, is that request. Any other level ends in a map handed to the
// game manager, which waits for one, even when its map is the one on screen (a fallback map, or the
// map a drawn level got): that map comes again, fresh.
void LevelManager::LoadMapWithID(int id, std::function<void()> loadCompleted) {
    if (id < kDirectRange && id == _requestedLevel)
        return;
    _requestedLevel = id;
    LoadLevelMap(id, loadCompleted);
}

void LevelManager::LoadLevelMap(int id, const std::function<void()>& loadCompleted) {
    const int count = _levelDatabase ? static_cast<int>(_levelDatabase->ListLevel.size()) : 0;
    const bool drawn = id >= kDirectRange;
    if (drawn) {
        if (count <= kFirstDrawn) {
            MapUnavailable(id,
                           "drawing needs more than " + std::to_string(kFirstDrawn) +
                               " maps; the database has " + std::to_string(count),
                           loadCompleted);
            return;
        }
        id = DrawMapIndex(count);
    }
    if (id < 0 || id >= count) {
        MapUnavailable(id, "there is no map for it (the database has " + std::to_string(count) + ")",
                       loadCompleted);
        return;
    }
    _indexMap = id;
    if (_currentMapElementHandle.IsValid())
        UnLoadMap(_currentMapElementHandle);
    const engine::AssetReference& mapRef = _levelDatabase->ListLevel[static_cast<size_t>(id)].LevelRef;
    engine::Handle<LevelManager> self(this);
    LoadMapElement(
        mapRef,
        [self, loadCompleted](const engine::InstanceHandle& handle) {
            if (self)
                self->MapArrived(handle, loadCompleted);
        },
        [self, id, loadCompleted, key = mapRef.Key()](const std::string& error) {
            if (self)
                self->MapUnavailable(id, "map '" + key + "' could not be loaded: " + error, loadCompleted);
        });
}

// A level whose map cannot be had is played on the first map instead, so that the player always gets a
// level to play and never an empty scene behind a closed curtain. Only when the first map itself fails
// does the flow stop, with the curtain opened.
void LevelManager::MapUnavailable(int id, const std::string& reason,
                                  const std::function<void()>& loadCompleted) {
    const bool canFallBack = id != 0 && _levelDatabase && !_levelDatabase->ListLevel.empty();
    engine::Log::Error("LevelManager: level " + std::to_string(id) + ": " + reason +
                       (canFallBack ? "; playing the first map instead" : ""));
    if (canFallBack) {
        LoadLevelMap(0, loadCompleted);
    } else if (loadCompleted) {
        loadCompleted();
    }
}

void LevelManager::MapArrived(const engine::InstanceHandle& handle,
                              const std::function<void()>& loadCompleted) {
    _currentMapElementHandle = handle;
    engine::SceneObject* root = handle.Result();
    MapController* map = root ? root->GetComponent<MapController>() : nullptr;
    if (!map)
        engine::Log::Error("LevelManager: map '" + handle.Key() + "' has no MapController on its root");
    if (map && _gameManager)
        _gameManager->ChangeMapData(map);
    if (loadCompleted)
        loadCompleted();
}

void LevelManager::LoadMapElement(const engine::AssetReference& mapRef,
                                  std::function<void(const engine::InstanceHandle&)> loadCompleted,
                                  std::function<void(const std::string&)> failedCallback) {
    auto& assets = GetWorld().Service<engine::AssetManager>();
    engine::InstanceHandle handle = assets.InstantiateAsync(mapRef.Key(), _mapParrent.Get());
    handle.OnCompleted([loadCompleted, failedCallback](const engine::InstanceHandle& done) {
        if (done.Status() == engine::AsyncStatus::Succeeded) {
            if (loadCompleted)
                loadCompleted(done);
        } else if (failedCallback) {
            failedCallback(done.Error());
        }
    });
}

bool LevelManager::UnLoadMap(engine::InstanceHandle& mapHandle) {
    return GetWorld().Service<engine::AssetManager>().Release(mapHandle);
}

}  // namespace Upright
