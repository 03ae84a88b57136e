#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/input/Input.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/manager/FirebaseManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSetting.h"
#include "game/manager/SetupAppsFlyerManager.h"
#include "game/scripts/LaunchApp.h"
#include "game/session/GameSession.h"
#include "game/session/StandInOptions.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/LoadingUI.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ads/UMPManager.h"
#include "sdk/ui/UIManager.h"

namespace Upright::Testing {
namespace {

using engine::StandInAnswer;
using Stage = LaunchApp::Stage;

// The shipped launch scene booting on the fixed 60 fps clock, the services' stand-ins answering as
// each test says. The boot's tuned values in content: the last bar stage at least 1 s, remote
// configuration and consent abandoned after 4 s each.
class Boot : public ::testing::Test {
  protected:
    static constexpr double kTimeLoading = 1.0;
    static constexpr double kTimeout = 4.0;
    // One past the last stage: the gameplay scene is active.
    static constexpr int kInGameplay = static_cast<int>(Stage::Activation) + 1;

    ~Boot() override {
        session.reset();
        std::filesystem::remove_all(folder);
    }
    void Start(std::function<void(engine::World&)> services = {}, bool offlineAds = true,
               StandInOptions standIns = {}) {
        std::filesystem::create_directories(folder);
        GameSession::Setup setup;
        setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
        setup.dataFolder = folder;
        setup.settingsInFolder = false;
        setup.startLevel = 0;
        setup.offlineAds = offlineAds;
        setup.throughBoot = false;
        setup.beforeLoad = std::move(services);
        setup.standIns = std::move(standIns);
        session = std::make_unique<GameSession>(setup);
        ASSERT_TRUE(session->Loaded()) << session->Error();
        launch = Launch();
        ASSERT_NE(launch, nullptr);
    }
    engine::Harness& Harness() { return session->GetHarness(); }
    engine::World& World() { return session->GetWorld(); }
    LaunchApp* Launch() {
        auto found = World().FindComponents<LaunchApp>();
        return found.empty() ? nullptr : found.front();
    }
    double Now() { return World().GetTime().GameTime(); }
    int StageNow() {
        return session->EnterDueGameplay() ? kInGameplay : static_cast<int>(launch->CurrentStage());
    }
    // Steps until the boot has reached `stage` (kInGameplay: the gameplay scene is active).
    bool RunUntilStage(int stage, int maxFrames = 1200) {
        return Harness().RunUntil([&] { return StageNow() >= stage; }, maxFrames);
    }
    bool RunUntilStage(Stage stage, int maxFrames = 1200) {
        return RunUntilStage(static_cast<int>(stage), maxFrames);
    }
    LoadingUI* Loading() {
        auto found = World().FindComponents<LoadingUI>();
        return found.empty() ? nullptr : found.front();
    }
    static void RemoteConfigNeverAnswers(engine::World& world) {
        auto& remote = world.Service<engine::RemoteConfigService>();
        remote.SetSource([] { return engine::RemoteConfigAnswer::Refused("unreachable"); });
        remote.SetDependencyAnswer(StandInAnswer::Never());
    }
    bool Press(const engine::Button* button) {
        if (!button)
            return false;
        const auto rect = World().Service<engine::UiSystem>().ScreenRect(button->Owner());
        if (!rect)
            return false;
        auto& input = World().Service<engine::Input>();
        input.PressFinger(0, rect->Center());
        input.ReleaseFinger(0);
        Harness().StepFrames(2);
        return true;
    }
    // The loading has closed and the level waits for its first tap on the start screen.
    bool RunUntilPlayable(int maxFrames = 600) {
        auto canvases = World().FindComponents<CanvasManager>();
        return !canvases.empty() && Harness().RunUntil(
                                        [&] {
                                            return canvases.front()->IsLoadFirstUI() &&
                                                   session->Game()->GetGameState() == GameState::Start;
                                        },
                                        maxFrames);
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("upright-boot-test-" + std::to_string(::getpid()));
    engine::MemoryLogSink log;
    std::unique_ptr<GameSession> session;
    LaunchApp* launch = nullptr;
};

TEST_F(Boot, TheLoadingScreenIsUpFromTheFirstFrameAndTheLaunchSceneFillsHalfItsBar) {
    Start();
    Harness().StepFrames(1);
    LoadingUI* loading = Loading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->Owner().ActiveInHierarchy()) << "the loading screen is the first picture";
    EXPECT_LT(loading->BarValue(), 0.16f);
    Harness().AdvanceSeconds(0.55);
    const float early = loading->BarValue();
    EXPECT_GT(early, 0.15f);
    ASSERT_TRUE(RunUntilStage(kInGameplay));
    EXPECT_GT(loading->BarValue(), early) << "the bar fills while the boot goes on";
    EXPECT_NEAR(loading->BarValue(), 0.5f, 0.02f) << "the launch scene fills the bar's first half";
    EXPECT_TRUE(loading->Owner().ActiveInHierarchy()) << "and leaves the screen up for the canvas manager";
}

// Answering at once, remote configuration and consent take a frame each: stages 2 and 3 follow at
// once, and the activation waits only for the last stage's minimum time.
TEST_F(Boot, WithServicesAnsweringAtOnceTheGameplaySceneComesAfterTheLastStagesMinimumTime) {
    Start();
    ASSERT_TRUE(RunUntilStage(Stage::Activation, 10)) << "the first three stages pass within a few frames";
    const double stage4 = Now();
    EXPECT_LT(stage4, 0.1);
    EXPECT_FALSE(session->InGameplay());
    ASSERT_TRUE(RunUntilStage(kInGameplay));
    EXPECT_GE(Now() - stage4, kTimeLoading - 1e-6) << "the last stage ran at least its minimum time";
    EXPECT_LT(Now() - stage4, kTimeLoading + 0.1);
    EXPECT_EQ(Launch(), nullptr) << "the gameplay scene replaced the launch scene";
    EXPECT_NE(session->Game(), nullptr);
    for (const bool kept :
         {MorvaneSdk::UI::UIManager::Instance() != nullptr, FirebaseManager::Instance() != nullptr,
          MorvaneSdk::GameTool::Ads::UMPManager::Instance() != nullptr})
        EXPECT_TRUE(kept) << "the launch scene's managers stay for the run";
    EXPECT_TRUE(MorvaneSdk::UI::UIManager::Instance()->IsLoadAllUICompleted->IsCcompleted)
        << "the gameplay scene is not shown before every screen has loaded";
    EXPECT_TRUE(RunUntilPlayable());
}

TEST_F(Boot, WithNoNetworkTheGameIsPlayableAfterBothTimeOutsWithTheStoredValues) {
    Start(
        [](engine::World& world) {
            RemoteConfigNeverAnswers(world);
            world.Service<engine::ConsentService>().SetUpdateAnswer(StandInAnswer::Never());
            GameSetting::SetFirebase_Config_Create(true);
            GameSetting::SetAdsInterval(45);
            GameSetting::SetHienQc(true);
        },
        false);
    ASSERT_TRUE(RunUntilStage(Stage::Consent));
    EXPECT_NEAR(Now(), kTimeout, 0.02) << "remote configuration is abandoned after its time-out";
    EXPECT_FALSE(launch->IsCheckLoadFirebase());
    ASSERT_TRUE(RunUntilStage(Stage::SceneLoad));
    EXPECT_NEAR(Now(), 2 * kTimeout, 0.04) << "consent's time-out counts from stage 2";
    EXPECT_FALSE(launch->IsCheckLoadUmp());
    ASSERT_TRUE(RunUntilStage(kInGameplay));

    ASSERT_TRUE(RunUntilPlayable()) << "the loading screen closes and the level waits for its tap";
    const FirebaseManager* remote = FirebaseManager::Instance();
    ASSERT_NE(remote, nullptr);
    EXPECT_FALSE(remote->IsLoadAllRemoteData());
    EXPECT_EQ(remote->ads_interval, 45) << "the values stored by the last fetch are used";
    const auto* ads = MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->IsCanShowAds()) << "without fresh remote values the advert manager keeps its own";

    auto& input = World().Service<engine::Input>();
    input.PressFinger(0, World().Service<engine::UiSystem>().ScreenSize() * 0.5f);
    input.ReleaseFinger(0);
    EXPECT_TRUE(Harness().RunUntil([&] { return session->Game()->GetGameState() == GameState::Play; }, 10))
        << "and it plays";
}

// A consent service that never answers (the command line's --consent-no-answer) holds the boot
// for consent's time-out alone, counted from stage 2, which follows at once.
TEST_F(Boot, AConsentServiceThatNeverAnswersIsWaitedOutForItsTimeOut) {
    StandInOptions standIns;
    standIns.consentNoAnswer = true;
    standIns.consentRequired = true;  // a form that is never reached: the update never answers
    Start({}, true, standIns);
    ASSERT_TRUE(RunUntilStage(Stage::Consent, 10));
    const double stage2 = Now();
    ASSERT_TRUE(RunUntilStage(Stage::SceneLoad));
    EXPECT_NEAR(Now() - stage2, kTimeout, 0.05);
    EXPECT_FALSE(launch->IsCheckLoadUmp());
    EXPECT_EQ(World().Service<engine::ConsentService>().Form(), nullptr) << "no form was shown";
    EXPECT_EQ(World().GetTime().TimeScale(), 1.0) << "nor the game paused";
    ASSERT_TRUE(RunUntilStage(kInGameplay));
    EXPECT_TRUE(RunUntilPlayable());
}

// While remote configuration is awaited one panel runs: its 1 s fills the bar to 0.15, which then
// holds, and the caption counts its dots every half second.
TEST_F(Boot, WhileRemoteConfigurationIsAwaitedTheBarHoldsAndTheCaptionCountsItsDots) {
    Start(RemoteConfigNeverAnswers);
    Harness().StepFrames(1);
    LoadingUI* loading = Loading();
    ASSERT_NE(loading, nullptr);
    std::vector<std::string> captions;
    for (int step = 0; step < 5; ++step) {
        Harness().AdvanceSeconds(0.5);
        captions.push_back(loading->Caption());
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
    EXPECT_NEAR(loading->BarValue(), 0.15f, 1e-4f);
    EXPECT_EQ(launch->CurrentStage(), Stage::RemoteConfig);
}

TEST_F(Boot, FreshRemoteValuesReachTheAdvertManagersBeforeTheyStart) {
    Start(
        [](engine::World& world) {
            world.Service<engine::RemoteConfigService>().SetSource([] {
                return engine::RemoteConfigAnswer::Values({{"hien_qc", true}, {"ads_interval", int64_t{12}}});
            });
        },
        false);
    ASSERT_TRUE(RunUntilStage(Stage::Consent, 600));
    // The answer comes from the service's worker, so how many frames it takes is the thread's.
    const FirebaseManager* remote = FirebaseManager::Instance();
    ASSERT_TRUE(remote->IsLoadAllRemoteData()) << "stage 1 waited for the fetch, not its time-out";
    EXPECT_LT(Now(), kTimeout);
    const auto* ads = MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsCanShowAds());
    EXPECT_EQ(ads->TimeBetweenIntersAd(), 12);
    ASSERT_TRUE(RunUntilStage(kInGameplay));
}

// The adverts start in the launch scene, and their first paid event (the banner's) can come before
// the gameplay scene: attribution is started by then, and its manager stays for the run.
TEST_F(Boot, AttributionIsStartedBeforeTheAdvertsAndStaysForTheRun) {
    Start(
        [](engine::World& world) {
            world.Service<engine::RemoteConfigService>().SetSource(
                [] { return engine::RemoteConfigAnswer::Values({{"hien_qc", true}}); });
        },
        false);
    auto& attribution = World().Service<engine::AttributionService>();
    ASSERT_TRUE(RunUntilStage(Stage::SceneLoad, 600));
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_TRUE(attribution.IsAdRevenueStarted()) << "before the advert managers' Init";
    ASSERT_TRUE(RunUntilStage(kInGameplay));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(World().FindComponents<SetupAppsFlyerManager>().size(), 1u)
        << "the conversion listener outlives the launch scene";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "ad revenue reported before"));
}

// On the fixed clock the boot waits for the source on its worker, however long it takes in real
// time: a loaded machine never turns fresh values into a time-out, and every run boots the same.
TEST_F(Boot, OnTheFixedClockASourceSlowInRealTimeStillAnswersBeforeTheTimeOut) {
    Start(
        [](engine::World& world) {
            world.Service<engine::RemoteConfigService>().SetSource([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                return engine::RemoteConfigAnswer::Values({{"hien_qc", true}});
            });
        },
        false);
    ASSERT_TRUE(RunUntilStage(Stage::Consent, 600));
    EXPECT_TRUE(FirebaseManager::Instance()->IsLoadAllRemoteData());
    EXPECT_LT(Now(), 0.2) << "the answer came within a few frames of game time";
    EXPECT_TRUE(MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager::Instance()->IsCanShowAds());
}

// The slow network of the command line holds the remote values back by seconds of the frames' own
// time, so on the fixed clock too they come after the boot's time-out: the stored values serve this
// run, the fetched ones are kept for the next.
TEST_F(Boot, ASlowNetworkBringsTheRemoteValuesOnlyAfterTheTimeOut) {
    StandInOptions standIns;
    standIns.slowNetwork = true;
    Start(
        [](engine::World& world) {
            world.Service<engine::RemoteConfigService>().SetSource(
                [] { return engine::RemoteConfigAnswer::Values({{"hien_qc", true}}); });
        },
        false, standIns);
    ASSERT_TRUE(RunUntilStage(Stage::Consent));
    EXPECT_NEAR(Now(), kTimeout, 0.02);
    EXPECT_FALSE(launch->IsCheckLoadFirebase());
    ASSERT_TRUE(RunUntilStage(kInGameplay));
    EXPECT_FALSE(MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager::Instance()->IsCanShowAds());
    const FirebaseManager* remote = FirebaseManager::Instance();
    ASSERT_TRUE(Harness().RunUntil([&] { return remote->IsLoadAllRemoteData(); }, 600))
        << "the values come " << StandInOptions::kSlowSeconds << " s late";
    EXPECT_GE(Now(), StandInOptions::kSlowSeconds);
    EXPECT_TRUE(GameSetting::HienQc()) << "and are stored for the next launch";
}

TEST_F(Boot, TheConsentFormPausesTheGameAndWithItConsentsTimeOut) {
    Start([](engine::World& world) { world.Service<engine::ConsentService>().SetFormRequired(true); });
    ASSERT_TRUE(RunUntilStage(Stage::Consent, 10));
    auto& consent = World().Service<engine::ConsentService>();
    ASSERT_TRUE(Harness().RunUntil([&] { return consent.Form() != nullptr; }, 10));
    EXPECT_EQ(World().GetTime().TimeScale(), 0.0);
    const double pausedAt = Now();
    const float umpAt = launch->TimeLoadUmp();
    Harness().StepFrames(10 * 60);  // far beyond consent's time-out in real time
    EXPECT_EQ(Now(), pausedAt);
    EXPECT_EQ(launch->TimeLoadUmp(), umpAt) << "the time-out does not advance while the form is up";
    EXPECT_LT(umpAt, 0.1f);
    EXPECT_EQ(StageNow(), static_cast<int>(Stage::Consent));

    ASSERT_TRUE(Press(consent.Form()->ConsentButton()));
    EXPECT_EQ(World().GetTime().TimeScale(), 1.0);
    ASSERT_TRUE(RunUntilStage(Stage::SceneLoad, 5)) << "consent finished: the boot goes on at once";
    ASSERT_TRUE(RunUntilStage(kInGameplay));
}

TEST_F(Boot, RefusingConsentResumesTheGameAndTheBootGoesOnAfterConsentsTimeOut) {
    Start([](engine::World& world) { world.Service<engine::ConsentService>().SetFormRequired(true); });
    auto& consent = World().Service<engine::ConsentService>();
    ASSERT_TRUE(Harness().RunUntil([&] { return consent.Form() != nullptr; }, 10));
    Harness().StepFrames(120);
    const double resumedAt = Now();
    ASSERT_TRUE(Press(consent.Form()->DoNotConsentButton()));
    EXPECT_EQ(World().GetTime().TimeScale(), 1.0);
    ASSERT_TRUE(RunUntilStage(Stage::SceneLoad));
    EXPECT_NEAR(Now() - resumedAt, kTimeout, 0.05) << "only the time after the form counts";
    EXPECT_FALSE(launch->IsCheckLoadUmp());
    ASSERT_TRUE(RunUntilStage(kInGameplay));
}

TEST_F(Boot, ConsentFinishedBeforeStageTwoLetsStageTwoPassAtOnce) {
    Start([](engine::World& world) {
        auto& remote = world.Service<engine::RemoteConfigService>();
        remote.SetSource([] { return engine::RemoteConfigAnswer::Values({}); });
        remote.SetDependencyAnswer(StandInAnswer::Later(2.0));
    });
    ASSERT_TRUE(Harness().RunUntil([&] { return launch->IsCheckLoadUmp(); }, 10))
        << "consent runs beside remote configuration";
    EXPECT_EQ(StageNow(), static_cast<int>(Stage::RemoteConfig));
    ASSERT_TRUE(RunUntilStage(Stage::Consent));
    EXPECT_GT(Now(), 1.9) << "stage 1 waited for remote configuration";
    const double stage2 = Now();
    ASSERT_TRUE(RunUntilStage(Stage::SceneLoad, 3));
    EXPECT_LT(Now() - stage2, 0.05);
}

// A launch scene without its managers, whose gameplay scene does not exist: the boot says what is
// missing, goes through every stage, and leaves nothing to activate.
TEST(BootFailures, AMissingSceneIsReportedAndNothingIsActivated) {
    engine::MemoryLogSink log;
    engine::Log::SetConsoleEnabled(false);
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/tests/fixtures/boot");
    RegisterGameTypes(harness.Registry());
    ASSERT_TRUE(harness.Load("scenes/launch_bare"));
    auto launches = harness.GetWorld().FindComponents<LaunchApp>();
    ASSERT_EQ(launches.size(), 1u);
    const LaunchApp* launch = launches.front();
    ASSERT_TRUE(harness.RunUntil([&] { return launch->CurrentStage() == Stage::Activation; }, 30));
    harness.StepFrames(120);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "serves no loading screen"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no FirebaseManager"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no UMPManager"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the gameplay scene 'scenes/missing' did not load"));
    EXPECT_EQ(harness.GetWorld().FindComponents<LaunchApp>().size(), 1u) << "the launch scene stays";
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Upright::Testing
