#include "game/scripts/LaunchApp.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/Routines.h"
#include "engine/routines/WaitUntil.h"
#include "game/manager/FirebaseManager.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ads/AppOpenAdManager.h"
#include "sdk/ads/IBaseAdsManager.h"
#include "sdk/ads/UMPManager.h"
#include "sdk/ui/UIManager.h"

namespace Upright {
namespace {

using MorvaneSdk::Core::CompletedChecking;
using MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager;
using MorvaneSdk::GameTool::Ads::AppOpenAdManager;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;
using MorvaneSdk::GameTool::Ads::UMPManager;
using MorvaneSdk::UI::UIManager;
using MorvaneSdk::UI::UITypeName;

// The loading bar's runs in the launch scene; the rest of the bar is the canvas manager's.
constexpr float kStageSeconds = 1.0f;
constexpr float kRemoteConfigEnd = 0.15f;
constexpr float kConsentEnd = 0.3f;
constexpr float kLaunchEnd = 0.5f;

}  // namespace

void LaunchApp::Describe(engine::TypeBuilder<LaunchApp>& t) {
    t.Field("_timeLoading", &LaunchApp::_timeLoading);
    t.Field("_gameplayScene", &LaunchApp::_gameplayScene);
    t.Field("_firebaseLoadTimeout", &LaunchApp::_firebaseLoadTimeout);
    t.Field("_umpLoadTimeout", &LaunchApp::_umpLoadTimeout);
}

void LaunchApp::OnCreate() {
    _flags->_isRunLoadUmp = false;
    _flags->_isRunLoadFirebase = false;
}

void LaunchApp::OnStart() {
    _boot = engine::Routines::Start(this, Boot());
}

// Game time stands still while the time scale is 0, so the consent form stops both timers.
void LaunchApp::OnUpdate() {
    const auto delta = static_cast<float>(GetWorld().GetTime().DeltaTime());
    if (_flags->_isRunLoadUmp)
        _timeLoadUmp += delta;
    if (_flags->_isRunLoadFirebase)
        _timeLoadFirebase += delta;
}

// Each stage starts its bar run without waiting for the one before to finish.
engine::Routine LaunchApp::Boot() {
    _stage = Stage::RemoteConfig;
    ShowLoading();
    StartRemoteConfiguration();
    RunPanel(kStageSeconds, 0.0f, kRemoteConfigEnd, {}, {});
    StartConsent();
    co_await engine::WaitUntil{
        [this] { return _flags->_isCheckLoadFirebase || _timeLoadFirebase >= _firebaseLoadTimeout; }};

    _stage = Stage::Consent;
    HandOnRemoteValues();
    // Consent has run beside remote configuration; only its time-out starts now.
    _flags->_isRunLoadUmp = true;
    RunPanel(kStageSeconds, kRemoteConfigEnd, kConsentEnd, {}, {});
    co_await engine::WaitUntil{[this] { return _flags->_isCheckLoadUmp || _timeLoadUmp >= _umpLoadTimeout; }};

    _stage = Stage::SceneLoad;
    StartAdverts();
    LoadGameplayScene();
    co_await engine::WaitUntil{[this] { return _sceneLoaded->IsCcompleted; }};

    _stage = Stage::Activation;
    LoadingUI::Checks checks{_sceneLoaded};
    if (UIManager* ui = UIManager::Instance())
        checks.push_back(ui->IsLoadAllUICompleted);
    engine::Handle<LaunchApp> self(this);
    RunPanel(
        _timeLoading, kConsentEnd, kLaunchEnd,
        [self] {
            if (self)
                self->ActivateGameplayScene();
        },
        std::move(checks));
}

void LaunchApp::ShowLoading() {
    UIManager* ui = UIManager::Instance();
    _loadingUI = ui ? dynamic_cast<LoadingUI*>(ui->TryShowUI(UITypeName::Loading, {}, {}, true)) : nullptr;
    if (!_loadingUI)
        engine::Log::Warning(
            "LaunchApp: the UI manager serves no loading screen; the boot goes on without it");
}

// Without a loading screen the bar's minimum time cannot be kept, but its checks still hold the
// completion back.
void LaunchApp::RunPanel(float timeplay, float from, float end, std::function<void()> completed,
                         LoadingUI::Checks checks) {
    if (_loadingUI) {
        _loadingUI->StartLoadingPanel(timeplay, from, end, std::move(completed), false, std::move(checks));
        return;
    }
    if (!completed)
        return;
    engine::Routines::Start(this, WaitThen(std::move(checks), std::move(completed)));
}

engine::Routine LaunchApp::WaitThen(LoadingUI::Checks checks, std::function<void()> completed) {
    // A missing check is one that nobody will complete.
    for (const auto& check : checks)
        while (!check || !check->IsCcompleted)
            co_await engine::NextFrame{};
    completed();
}

void LaunchApp::StartRemoteConfiguration() {
    _flags->_isRunLoadFirebase = true;
    _flags->_isCheckLoadFirebase = false;
    auto completed = [flags = _flags] {
        flags->_isRunLoadFirebase = false;
        flags->_isCheckLoadFirebase = true;
    };
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase) {
        engine::Log::Warning("LaunchApp: no FirebaseManager in the launch scene; the stored values stay");
        completed();
        return;
    }
    // Without an address to fetch from there is no remote configuration to wait for: the values
    // stored last stay, at once, and no start is reported as a failed one.
    if (!GetWorld().Service<engine::RemoteConfigService>().HasSource()) {
        completed();
        return;
    }
    firebase->Init(completed);
}

void LaunchApp::StartConsent() {
    _flags->_isCheckLoadUmp = false;
    auto completed = [flags = _flags] {
        flags->_isRunLoadUmp = false;
        flags->_isCheckLoadUmp = true;
    };
    UMPManager* ump = UMPManager::Instance();
    if (!ump) {
        engine::Log::Warning("LaunchApp: no UMPManager in the launch scene; adverts start without consent");
        completed();
        return;
    }
    engine::World& world = GetWorld();
    ump->InitUMP(
        completed, [&world] { world.GetTime().SetTimeScale(0.0); },
        [&world] { world.GetTime().SetTimeScale(1.0); });
}

// Without fresh remote values the advert managers keep the ones they hold.
void LaunchApp::HandOnRemoteValues() {
    const FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase || !firebase->IsLoadAllRemoteData())
        return;
    if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance())
        appOpen->UpdateSettingRemoteConfig();
    if (AdmobSdkAdsManager* ads = AdmobSdkAdsManager::Instance())
        ads->UpdateAdRemoteConfig();
}

// The manager the screens use is initialised, the offline one where it stands in for the live one.
void LaunchApp::StartAdverts() {
    if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance())
        appOpen->Init();
    if (IBaseAdsManager* ads = IBaseAdsManager::Current())
        ads->Init();
}

// The check is completed whatever the outcome. A scene that failed to load is reported, and the
// loading screen stays up: there is nothing to play.
void LaunchApp::LoadGameplayScene() {
    _sceneLoaded = std::make_shared<CompletedChecking>();
    _sceneLoaded->IsCcompleted = false;
    _sceneLoad = GetWorld().Service<engine::SceneManager>().LoadSceneAsync(
        _gameplayScene, engine::SceneLoadMode::Single, false);
    _sceneLoad.OnLoaded([checked = _sceneLoaded](const engine::SceneLoadOperation& operation) {
        if (!operation.IsLoaded())
            engine::Log::Error("LaunchApp: the gameplay scene '" + operation.Key() +
                               "' did not load; the loading screen stays up");
        checked->IsCcompleted = true;
    });
}

void LaunchApp::ActivateGameplayScene() {
    _sceneLoad.SetAllowActivation(true);
}

}  // namespace Upright
