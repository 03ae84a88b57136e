#include "game/session/GameSession.h"

#include "engine/assets/Harness.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/FileConfigSource.h"
#include "engine/platform/HttpConfigSource.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/data/LevelDatabase.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSetting.h"
#include "game/manager/LevelManager.h"
#include "game/ui/TutorialUI.h"
#include "sdk/ads/AdBannerStrip.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ads/EditorAdsManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {

using MorvaneSdk::GameTool::SaveData::SaveManager;

namespace {

template <class T>
T* FirstOf(engine::Harness* harness) {
    if (!harness)
        return nullptr;
    auto found = harness->GetWorld().FindComponents<T>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace

GameSession::GameSession(const Setup& setup) : _folder(setup.dataFolder) {
    _settings = setup.settingsInFolder && !_folder.empty()
                    ? std::make_unique<engine::SettingsStore>(engine::SettingsStore::FileIn(_folder))
                    : std::make_unique<engine::SettingsStore>();
    engine::Prefs::Install(_settings.get());
    if (setup.tutorialDone)
        FinishTutorial();
    SaveManager::SetDataFolder(_folder);
    engine::Random::Seed(setup.seed);

    _harness = std::make_unique<engine::Harness>(setup.contentRoot);
    RegisterGameTypes(_harness->Registry());
    if (setup.startLevel && !WriteStartSave(*setup.startLevel))
        return;
    if (!setup.mapKey.empty() && !UseMap(setup.mapKey, setup.startLevel.value_or(0)))
        return;
    PrepareServices(setup);
    if (setup.beforeLoad)
        setup.beforeLoad(_harness->GetWorld());
    GetWorld().Service<engine::UrlOpener>().LoadApplicationIdentifier(setup.contentRoot / kApplicationFile);
    const auto scene = _harness->Load(kLaunchScene);
    if (!scene) {
        _error = scene.Error();
        return;
    }
    // Before the boot's first frame, which initialises the advert manager that is current.
    if (setup.offlineAds)
        UseOfflineAds();
    else
        ShowBannerStrip();
    if (setup.throughBoot)
        EnterGameplay(setup);
}

void GameSession::EnterGameplay(const Setup& setup) {
    if (!RunBoot()) {
        _error = "the boot did not reach the gameplay scene in " +
                 std::to_string(static_cast<int>(kBootFrameLimit * _harness->FrameTime())) +
                 " s of game time";
        return;
    }
    // Without a folder there was no file to write the start into: the loaded record takes it.
    if (setup.startLevel && _folder.empty())
        if (auto* save = SaveManager::Instance())
            save->GameData().Level = *setup.startLevel;
}

bool GameSession::InGameplay() const {
    return Game() != nullptr;
}

bool GameSession::RunBoot(int maxFrames) {
    engine::SceneManager& scenes = _harness->Scenes();
    if (!_harness->RunUntil([&] { return InGameplay() || scenes.HasActivationDue(); }, maxFrames))
        return false;
    return EnterDueGameplay();
}

// The boot asks for the gameplay scene at the end of a frame; it is built here, between frames, so
// that every run meets it the same way: its objects created, none started, before its first frame.
bool GameSession::EnterDueGameplay() {
    engine::SceneManager& scenes = _harness->Scenes();
    if (!InGameplay() && scenes.HasActivationDue())
        scenes.CompleteDueLoads();
    return InGameplay();
}

// Before the scene loads, so that its managers find their keys at creation and every event lands in
// the data folder's files.
void GameSession::PrepareServices(const Setup& setup) {
    auto& settings = GetWorld().Service<engine::ServiceSettings>();
    settings.Load(setup.contentRoot / kServiceSettingsFile);
    if (!_folder.empty())
        settings.Load(_folder / kServiceSettingsFile);
    setup.standIns.ApplyTo(GetWorld());
    auto& remote = GetWorld().Service<engine::RemoteConfigService>();
    remote.SetWaitForFetches(!setup.realTime);
    // Without a source the service answers "unavailable" and the stored values are used.
    if (auto source = RemoteConfigSource(setup.standIns, settings.Get(kRemoteConfigUrlSetting)))
        remote.SetSource(std::move(source));
    if (_folder.empty())
        return;
    GetWorld().Service<engine::AnalyticsService>().WriteTo(_folder / kAnalyticsFile);
    GetWorld().Service<engine::AttributionService>().WriteTo(_folder / kAttributionFile);
}

// Offline nothing can be fetched; a file of the command line comes before the settings' address, and
// that before the stand-in file of a player's window.
engine::RemoteConfigService::Source GameSession::RemoteConfigSource(const StandInOptions& standIns,
                                                                    const std::string& url) {
    engine::RemoteConfigService::Source source;
    if (standIns.offline)
        return source;
    if (!standIns.remoteConfigFile.empty()) {
        source = engine::FileConfigSource::Make(standIns.remoteConfigFile);
    } else if (url.empty() && !standIns.remoteConfigWithoutUrl.empty()) {
        source = engine::FileConfigSource::Make(standIns.remoteConfigWithoutUrl);
    } else if (url.empty()) {
        return source;
    } else if (!engine::HttpConfigSource::IsUsableUrl(url)) {
        engine::Log::Warning(std::string("the service setting ") + kRemoteConfigUrlSetting +
                             " is no http or https address; the stored remote values are used");
        return source;
    } else {
        source = engine::HttpConfigSource::Make(url);
    }
    return source;
}

void GameSession::FinishTutorial() {
    GameSetting::SetTutorialStep(TutorialUI::kStepCompleted);
    GameSetting::SetTutorialCompleted(true);
    GameSetting::SetTutorialDoubleJumpCompleted(true);
}

// The stand-in network's banner needs a strip on the screen, as a phone's SDK draws its own view.
void GameSession::ShowBannerStrip() {
    engine::World& world = GetWorld();
    engine::SceneObject& object = world.CreateObject("AdBannerStrip");
    world.KeepAcrossSceneLoads(object);
    object.AddComponent<MorvaneSdk::GameTool::Ads::AdBannerStrip>();
}

void GameSession::UseOfflineAds() {
    using namespace MorvaneSdk::GameTool::Ads;
    engine::World& world = GetWorld();
    if (AdmobSdkAdsManager* live = AdmobSdkAdsManager::Instance())
        world.DestroyImmediate(live->Owner());
    engine::SceneObject& object = world.CreateObject("AdsManager");
    world.KeepAcrossSceneLoads(object);
    object.AddComponent<EditorAdsManager>();
}

GameSession::~GameSession() {
    _harness.reset();
    engine::Prefs::Install(nullptr);
    SaveManager::SetDataFolder({});
}

engine::World& GameSession::GetWorld() {
    return _harness->GetWorld();
}

bool GameSession::WriteStartSave(int level) {
    MorvaneSdk::GameTool::SaveData::GameData start;
    start.Level = level;
    if (_folder.empty() || SaveManager::SaveGameDataToFile(start))
        return true;
    _error = "cannot write the starting save in " + _folder.string();
    return false;
}

// The scene shares the cached database, so the level's entry is pointed at the map before it loads.
bool GameSession::UseMap(const std::string& mapKey, int level) {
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
std::string GameSession::MapProblem(const std::string& mapKey, int level) {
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

GameManager* GameSession::Game() const {
    return FirstOf<GameManager>(_harness.get());
}

BottleController* GameSession::Bottle() const {
    return FirstOf<BottleController>(_harness.get());
}

MapController* GameSession::Map() const {
    return FirstOf<MapController>(_harness.get());
}

engine::Vec3 GameSession::BottlePosition() const {
    const BottleController* bottle = Bottle();
    return bottle ? bottle->GetTransform().Position() : engine::Vec3(0.0f);
}

}  // namespace Upright
