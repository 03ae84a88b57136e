#include "app/HeadlessAttempt.h"

#include "engine/assets/Harness.h"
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

HeadlessAttempt::HeadlessAttempt(const Setup& setup, std::ostream& out) {
    if (!PrepareDataFolder(setup))
        return;
    const std::filesystem::path folder = setup.dataFolder.empty() ? _scratch->Path() : setup.dataFolder;
    _settings = std::make_unique<engine::SettingsStore>(engine::SettingsStore::FileIn(folder));
    engine::Prefs::Install(_settings.get());
    engine::Random::Seed(setup.seed);

    _harness = std::make_unique<engine::Harness>(setup.contentRoot);
    RegisterGameTypes(_harness->Registry());
    if (!setup.mapKey.empty() && !UseMap(setup.mapKey, setup.level))
        return;
    const auto scene = _harness->Load(kGameplayScene);
    if (!scene) {
        _error = scene.Error();
        return;
    }
    _session = std::make_unique<HeadlessSession>(*_harness, out);
    if (!_session->Ready())
        _error = "the gameplay scene has no game manager or game-state channel";
}

HeadlessAttempt::~HeadlessAttempt() {
    _session.reset();
    _harness.reset();
    if (_settings)
        engine::Prefs::Install(nullptr);
    SaveManager::SetDataFolder({});
}

bool HeadlessAttempt::PrepareDataFolder(const Setup& setup) {
    if (!setup.dataFolder.empty()) {
        SaveManager::SetDataFolder(setup.dataFolder);
        return true;
    }
    _scratch.emplace();
    if (_scratch->Path().empty()) {
        _error = _scratch->Error();
        return false;
    }
    SaveManager::SetDataFolder(_scratch->Path());
    MorvaneSdk::GameTool::SaveData::GameData start;
    start.Level = setup.level;
    if (!SaveManager::SaveGameDataToFile(start)) {
        _error = "cannot write the starting save in " + _scratch->Path().string();
        return false;
    }
    return true;
}

// The scene shares the cached database, so the level's entry is pointed at the map before it loads.
bool HeadlessAttempt::UseMap(const std::string& mapKey, int level) {
    auto database = _harness->Cache().Fetch<LevelDatabase>(kLevelDatabase);
    if (!database) {
        _error = database.Error();
        return false;
    }
    auto& list = database.Value()->ListLevel;
    if (level < 0 || level >= LevelManager::kDirectRange) {
        _error = "a map can only stand in for a level below " + std::to_string(LevelManager::kDirectRange);
        return false;
    }
    if (list.size() <= static_cast<size_t>(level))
        list.resize(static_cast<size_t>(level) + 1);
    list[static_cast<size_t>(level)].LevelRef = engine::AssetReference(mapKey);
    return true;
}

BottleController* HeadlessAttempt::Bottle() const {
    if (!_harness)
        return nullptr;
    auto bottles = _harness->GetWorld().FindComponents<BottleController>();
    return bottles.empty() ? nullptr : bottles.front();
}

MapController* HeadlessAttempt::Map() const {
    if (!_harness)
        return nullptr;
    auto maps = _harness->GetWorld().FindComponents<MapController>();
    return maps.empty() ? nullptr : maps.front();
}

engine::Vec3 HeadlessAttempt::BottlePosition() const {
    const BottleController* bottle = Bottle();
    return bottle ? bottle->GetTransform().Position() : engine::Vec3(0.0f);
}

}  // namespace Upright
