#include "app/GameWorld.h"

#include "engine/assets/Harness.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/data/LevelDatabase.h"
#include "game/manager/LevelManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {

using MorvaneSdk::GameTool::SaveData::SaveManager;

GameWorld::GameWorld(const Setup& setup) {
    if (!PrepareDataFolder(setup))
        return;
    _settings = std::make_unique<engine::SettingsStore>(engine::SettingsStore::FileIn(_folder));
    engine::Prefs::Install(_settings.get());
    engine::Random::Seed(setup.seed);

    _harness = std::make_unique<engine::Harness>(setup.contentRoot);
    RegisterGameTypes(_harness->Registry());
    if (!setup.mapKey.empty() && !UseMap(setup.mapKey, setup.level))
        return;
    if (setup.beforeLoad)
        setup.beforeLoad(_harness->GetWorld());
    const auto scene = _harness->Load(kGameplayScene);
    if (!scene)
        _error = scene.Error();
}

GameWorld::~GameWorld() {
    _harness.reset();
    if (_settings)
        engine::Prefs::Install(nullptr);
    SaveManager::SetDataFolder({});
}

bool GameWorld::PrepareDataFolder(const Setup& setup) {
    if (!setup.dataFolder.empty()) {
        _folder = setup.dataFolder;
        SaveManager::SetDataFolder(_folder);
        return true;
    }
    _scratch.emplace();
    if (_scratch->Path().empty()) {
        _error = _scratch->Error();
        return false;
    }
    _folder = _scratch->Path();
    SaveManager::SetDataFolder(_folder);
    MorvaneSdk::GameTool::SaveData::GameData start;
    start.Level = setup.level;
    if (!SaveManager::SaveGameDataToFile(start)) {
        _error = "cannot write the starting save in " + _folder.string();
        return false;
    }
    return true;
}

// The scene shares the cached database, so the level's entry is pointed at the map before it loads.
bool GameWorld::UseMap(const std::string& mapKey, int level) {
    auto database = _harness->Cache().Fetch<LevelDatabase>(kLevelDatabase);
    if (!database) {
        _error = database.Error();
        return false;
    }
    if (std::string problem = MapProblem(mapKey, level); !problem.empty()) {
        _error = "map '" + mapKey + "' cannot be played: " + problem;
        _mapRefused = true;
        return false;
    }
    auto& list = database.Value()->ListLevel;
    if (list.size() <= static_cast<size_t>(level))
        list.resize(static_cast<size_t>(level) + 1);
    list[static_cast<size_t>(level)].LevelRef = engine::AssetReference(mapKey);
    return true;
}

// Checked before the scene loads, so that a map the level manager would fail to instantiate is refused
// at once instead of leaving an attempt with nothing to play. The prefab stays cached for that load.
std::string GameWorld::MapProblem(const std::string& mapKey, int level) {
    if (level < 0 || level >= LevelManager::kDirectRange)
        return "a map can only stand in for a level below " + std::to_string(LevelManager::kDirectRange);
    auto prefab = _harness->Cache().Fetch<engine::Prefab>(mapKey);
    if (!prefab)
        return prefab.Error();
    const std::string mapController = _harness->Registry().NameOf(typeid(MapController));
    for (const engine::ObjectPlan& root : prefab.Value()->Tree().roots)
        for (const engine::ComponentPlan& component : root.components)
            if (component.type == mapController)
                return {};
    return "it is a prefab without a MapController on its root, not a level";
}

BottleController* GameWorld::Bottle() const {
    if (!_harness)
        return nullptr;
    auto bottles = _harness->GetWorld().FindComponents<BottleController>();
    return bottles.empty() ? nullptr : bottles.front();
}

MapController* GameWorld::Map() const {
    if (!_harness)
        return nullptr;
    auto maps = _harness->GetWorld().FindComponents<MapController>();
    return maps.empty() ? nullptr : maps.front();
}

engine::Vec3 GameWorld::BottlePosition() const {
    const BottleController* bottle = Bottle();
    return bottle ? bottle->GetTransform().Position() : engine::Vec3(0.0f);
}

}  // namespace Upright
