#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/InstanceHandle.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"

namespace Upright {

class GameManager;
class LevelDatabase;

// Turns a level number into a map: picks the map from the level database, releases the previous
// instance, instantiates the new one under a fixed parent and hands its MapController to the game
// manager. Levels below kDirectRange map one to one; from there on a map is drawn from kFirstDrawn on.
class LevelManager : public engine::Component, public engine::Injectable {
  public:
    static constexpr int kDirectRange = 20;
    static constexpr int kFirstDrawn = 4;

    static void Describe(engine::TypeBuilder<LevelManager>& t);
    void DeclareInjected(engine::Injector& in) override;

    void LoadMapWithID(int id, std::function<void()> loadCompleted);
    void LoadMapElement(const engine::AssetReference& mapRef,
                        std::function<void(const engine::InstanceHandle&)> loadCompleted,
                        std::function<void(const std::string&)> failedCallback);
    bool UnLoadMap(engine::InstanceHandle& mapHandle);

    int IndexMap() const { return _indexMap; }

  protected:
    void OnCreate() override;

  private:
    void LoadLevelMap(int id, const std::function<void()>& loadCompleted);
    int DrawMapIndex(int count) const;
    void MapArrived(const engine::InstanceHandle& handle, const std::function<void()>& loadCompleted);
    void MapUnavailable(int id, const std::string& reason, const std::function<void()>& loadCompleted);

    engine::Handle<GameManager> _gameManager;
    std::shared_ptr<LevelDatabase> _levelDatabase;
    int _indexMap = -1;
    int _requestedLevel = -1;  // the level number of the last request, before any draw
    engine::Handle<engine::SceneObject> _mapParrent;
    engine::InstanceHandle _currentMapElementHandle;
};

}  // namespace Upright
