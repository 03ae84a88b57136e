/*
 * Runs the live ads manager and the app-open manager against a simulated network and clock, and
 * checks what they show, answer, report and load. The fixture installs the preference store, the
 * game link and the unit ids before a manager is created, and a test fills gRemote before starting
 * one. Time passes only when the harness is advanced. Results are then read from three places:
 * `answers` for the callers' callbacks, gSent for calls on the game link, and the network's
 * request counts.
 */
#include "sdk/ads/AdmobSdkAdsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/platform/ReachabilityService.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "sdk/ads/AdsGameLink.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/AdsPlacement.h"
#include "sdk/ads/AppOpenAdManager.h"

namespace {

using engine::AdFormat;
using engine::AdNetworkService;
using MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager;
using MorvaneSdk::GameTool::Ads::AdsErrorCode;
using MorvaneSdk::GameTool::Ads::AdsGameLink;
using MorvaneSdk::GameTool::Ads::AdsPlacement;
using MorvaneSdk::GameTool::Ads::AppOpenAdManager;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;
using Kind = engine::AdNetworkService::Request::Kind;

// What the game above would receive.
AdsGameLink::RemoteValues gRemote;
// Calls on the link as text, in the order they arrive, so that a test can compare a whole
// sequence.
std::vector<std::string> gSent;

// The link reads gRemote at each call, so a test can change the values after the link is installed
// and have a manager ask for them again.
AdsGameLink TestLink() {
    AdsGameLink link;
    link.remoteValues = [] { return gRemote; };
    link.sendAdRevenue = [](const std::string& unit, const std::string& type, const std::string& placement,
                            double revenue) {
        // std::to_string prints six decimals, which is why a revenue of 0.0015 is expected as
        // 0.001500.
        gSent.push_back("revenue " + unit + " " + type + " " + placement + " " + std::to_string(revenue));
    };
    link.sendAdInterLoaded = [] { gSent.push_back("inter loaded"); };
    link.sendAdInterDisplay = [] { gSent.push_back("inter display"); };
    link.sendAdInterShowCount = [](int count) { gSent.push_back("inter count " + std::to_string(count)); };
    link.sendAdRewardLoaded = [] { gSent.push_back("reward loaded"); };
    link.sendAdRewardDisplay = [] { gSent.push_back("reward display"); };
    return link;
}

constexpr const char* kInterUnit = "ca-app-pub-0000000000000000/1111111111";

// The live manager on a fixed 0.1-second clock over the stand-in network: loads take half a second,
// a full-screen advert plays for five.
struct AdmobSdkAdsManagerTest : ::testing::Test {
    AdmobSdkAdsManagerTest() {
        engine::Prefs::Install(&store);
        // Both globals outlive a test, so without this reset one test would see the values and
        // events of the one before.
        gRemote = {};
        gSent.clear();
        AdsGameLink::Install(TestLink());
        harness.SetFrameTime(0.1);
        auto& settings = harness.GetWorld().Service<engine::ServiceSettings>();
        settings.Set("adsBannerUnitId", "ca-app-pub-0000000000000000/2222222222");
        settings.Set("adsInterstitialUnitId", kInterUnit);
        settings.Set("adsRewardedUnitId", "ca-app-pub-0000000000000000/3333333333");
        settings.Set("adsAppOpenUnitId", "ca-app-pub-0000000000000000/4444444444");
        network().Behaviour().loadSeconds = 0.5;
        network().Behaviour().showSeconds = 5.0;
    }
    // This body runs before the members are destroyed, so the link and the preferences are
    // detached while the world and the store still exist, and Prefs is not left pointing at a dead
    // store.
    ~AdmobSdkAdsManagerTest() override {
        AdsGameLink::Install({});
        engine::Prefs::Install(nullptr);
    }

    AdNetworkService& network() { return harness.GetWorld().Service<AdNetworkService>(); }
    engine::ReachabilityService& reachability() {
        return harness.GetWorld().Service<engine::ReachabilityService>();
    }
    // Created, given the remote values (when remote configuration is ready) and initialised, as the
    // boot does; then the frames the first loads take.
    AdmobSdkAdsManager& Start(bool remoteReady = true) {
        auto& object = harness.GetWorld().CreateObject("Ads");
        ads = &object.AddComponent<AdmobSdkAdsManager>();
        if (remoteReady)
            ads->UpdateAdRemoteConfig();
        ads->Init();
        // One second covers the initialisation and the half-second loads, so with ads on and loads
        // succeeding the adverts are ready when Start returns.
        harness.AdvanceSeconds(1.0);
        return *ads;
    }
    // Success and refusal both write to `answers`, so one comparison shows which callback ran, how
    // often and in what order. `ads` must already be set.
    void Reward() {
        ads->ShowRewardAds(
            AdsPlacement::Revive, [this] { answers.push_back("earned"); },
            [this](AdsErrorCode code) { answers.push_back(ToString(code)); });
    }
    // A request held back by the interval calls neither callback and leaves `answers` as it was,
    // which the pacing test relies on.
    void Interstitial(const char* placement = AdsPlacement::WinUI) {
        ads->ShowInterstitialAds(
            placement, [this] { answers.push_back("shown"); },
            [this](AdsErrorCode code) { answers.push_back(ToString(code)); });
    }
    size_t Shows(AdFormat format) { return network().Count(Kind::Show, format); }
    // Plays the advert on show to its end and lets the replacement load.
    void PlayOut() { harness.AdvanceSeconds(5.0 + 1.0); }

    // Declared before the harness, and so destroyed after it: the store outlives the world whose
    // managers use it.
    engine::SettingsStore store;
    engine::MemoryLogSink log;
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/ui"};
    AdmobSdkAdsManager* ads = nullptr;
    std::vector<std::string> answers;
};

TEST_F(AdmobSdkAdsManagerTest, FirstLaunchWithoutRemoteValuesOrNetworkShowsNothingAndSaysWhy) {
    reachability().SetReachable(false);
    Start(false);
    EXPECT_EQ(IBaseAdsManager::Current(), ads);
    EXPECT_TRUE(ads->CompletedChecking()->IsCcompleted) << "the network initialised";
    ads->ShowBanner(true);
    EXPECT_FALSE(ads->HasBannerView());
    Interstitial();
    Reward();
    // Both requests are made offline with ads off, yet the answers differ: the interstitial
    // reports the missing advert, while the reward looks at the connection first.
    EXPECT_EQ(answers, (std::vector<std::string>{"NoVideoAds", "NoInternet"}));
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(network().Count(Kind::Load, format), 0u)
            << ToString(format) << ": with ads off nothing loads";
}

struct RewardCase {
    const char* name;
    bool adsOn;
    bool online;
    // False sets the fill rate to zero, so the network has no advert to give.
    bool loaded;
    std::vector<std::string> answers;
};

class RewardRefusals : public AdmobSdkAdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardRefusals, NoInternetComesBeforeTheSwitchAndTheLoadedAdvert) {
    const RewardCase& c = GetParam();
    gRemote.hien_qc = c.adsOn;
    // Has to be set before Start, which already makes the first loads.
    if (!c.loaded)
        network().Behaviour().fillRate = 0.0;
    Start();
    // The connection drops only after Start, so in the offline case with ads on an advert is
    // already loaded, and the refusal can only come from the connection check.
    reachability().SetReachable(c.online);
    Reward();
    // Long enough for a five-second advert to finish, because "earned" arrives only then.
    harness.AdvanceSeconds(6.0);
    EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardRefusals,
    ::testing::Values(RewardCase{"offline_with_an_advert", true, false, true, {"NoInternet"}},
                      RewardCase{"ads_off", false, true, true, {"NoVideoAds"}},
                      RewardCase{"offline_and_ads_off", false, false, true, {"NoInternet"}},
                      RewardCase{"not_loaded", true, true, false, {"NoVideoAds"}},
                      RewardCase{"served", true, true, true, {"earned"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdmobSdkAdsManagerTest, ARewardIsEarnedOnTheMainThreadAfterTheAdvertPlayedAndTheNextOneLoads) {
    gRemote.hien_qc = true;
    Start();
    ASSERT_TRUE(ads->HasRewarded());
    std::vector<std::thread::id> threads;
    ads->ShowRewardAds(
        AdsPlacement::Revive, [&] { threads.push_back(std::this_thread::get_id()); }, nullptr);
    EXPECT_TRUE(ads->IsShowAdsToPauseGame);
    // At 4.9 of the advert's 5 seconds the reward must still be outstanding.
    harness.AdvanceSeconds(4.9);
    EXPECT_TRUE(threads.empty()) << "still playing";
    PlayOut();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    // Shows that the network really answers on another thread; without this the equality above
    // would prove nothing about the hand-over to the main thread.
    EXPECT_NE(network().CallbackThreadId(), std::this_thread::get_id());
    // One load belongs to Start and the other replaces the advert just used.
    EXPECT_EQ(network().Count(Kind::Load, AdFormat::Rewarded), 2u) << "reloaded after the show";
    EXPECT_TRUE(ads->HasRewarded());
    // The first two entries come from the loads in Start, the rest from the show and the reload.
    // The unit id is reported only by its length and last four characters: the configured rewarded
    // id has 38 characters and ends in 3333.
    EXPECT_EQ(gSent, (std::vector<std::string>{"inter loaded", "reward loaded", "reward display",
                                               "revenue (38 characters, ...3333) Rewarded revive 0.001500",
                                               "reward loaded"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded ad granted a reward: 1 Reward"));
}

TEST_F(AdmobSdkAdsManagerTest, ANetworkAnswerReachesTheManagerOnlyAtTheStartOfTheNextFrame) {
    gRemote.hien_qc = true;
    auto& object = harness.GetWorld().CreateObject("Ads");
    ads = &object.AddComponent<AdmobSdkAdsManager>();
    ads->UpdateAdRemoteConfig();
    ads->Init();
    // Start is not used here because its full second would run past the moment under test.
    harness.StepFrames(2);        // initialised; the loads are asked for
    harness.AdvanceSeconds(0.5);  // the answers were handed to the network's thread as this frame ended
    // Waits until the network's thread has finished its work, so the check below does not depend
    // on timing: the answer exists and is only waiting for a frame to take it in.
    network().WaitForCallbacks();
    EXPECT_FALSE(ads->HasInterstitial()) << "the network's thread only queued the answer";
    EXPECT_EQ(network().Count(Kind::Load, AdFormat::Interstitial), 1u);
    harness.StepFrames(1);
    EXPECT_TRUE(ads->HasInterstitial());
}

TEST_F(AdmobSdkAdsManagerTest, InterstitialsArePacedByTheIntervalSinceTheLastPacedOneClosed) {
    gRemote.hien_qc = true;
    gRemote.ads_interval = 30;
    Start();
    ASSERT_TRUE(ads->HasInterstitial());
    Interstitial();
    EXPECT_TRUE(answers.empty()) << "the first one waits for the interval since creation";
    // Start took 1 s, so this request comes about 30.5 s after creation, just over the interval of
    // 30.
    harness.AdvanceSeconds(29.5);
    Interstitial();
    EXPECT_EQ(answers, std::vector<std::string>{"shown"}) << "more than 30 s since creation";
    EXPECT_EQ(Shows(AdFormat::Interstitial), 1u);
    answers.clear();
    // 5 s of advert and 0.5 s of loading fit into 5.8 s, so the next refusal cannot be blamed on a
    // missing advert.
    harness.AdvanceSeconds(5.8);  // it closes; the replacement loads
    ASSERT_TRUE(ads->HasInterstitial());
    harness.AdvanceSeconds(5.0);
    Interstitial();
    EXPECT_TRUE(answers.empty()) << "5 s after the close: nothing, no callback";
    // Together with the 5 s above, this puts the request about 31 s after the close, past the
    // interval again.
    harness.AdvanceSeconds(26.0);
    Interstitial();
    EXPECT_EQ(answers, std::vector<std::string>{"shown"});
    answers.clear();
    // The interval is counted from a close, and this advert has not closed yet, so pacing does not
    // hold the request back. It gets as far as the check for a loaded advert and is answered.
    Interstitial();
    EXPECT_EQ(answers, std::vector<std::string>{"NoVideoAds"}) << "the replacement is still to load";
}

TEST_F(AdmobSdkAdsManagerTest, AResumeInterstitialDoesNotRestartTheInterval) {
    gRemote.hien_qc = true;
    gRemote.ads_interval = 30;
    Start();
    harness.AdvanceSeconds(30.0);
    Interstitial();  // paced: shown; it closes at about 36 s
    PlayOut();
    // Asked for about a second after the paced advert closed and shown all the same, so the 30 s
    // interval does not hold back resume interstitials.
    ads->ShowInterstitialAdsResume(
        AdsPlacement::Foreground, [this] { answers.push_back("resume"); }, nullptr);
    PlayOut();  // closes at about 48 s
    EXPECT_EQ(answers, (std::vector<std::string>{"shown", "resume"}));
    answers.clear();
    // By now the interval has passed since the paced close but not since the resume one, so the
    // request being shown tells which of the two is counted from.
    harness.AdvanceSeconds(24.0);  // 31 s after the paced close, 25 after the resume one
    Interstitial();
    EXPECT_EQ(answers, std::vector<std::string>{"shown"});
}

TEST_F(AdmobSdkAdsManagerTest, TheLifetimeCountOfInterstitialsGoesOnFromTheStore) {
    engine::Prefs::SetInt(AdmobSdkAdsManager::kInterCountKey, 6);
    gRemote.hien_qc = true;
    // An interval of zero lets the first request through without a wait.
    gRemote.ads_interval = 0;
    Start();
    // Drops the load events of Start, leaving only what the show itself sends.
    gSent.clear();
    Interstitial();
    harness.StepFrames(2);
    // The stored 6 becomes 7, and the same number is seen in the store, in the manager and in the
    // event sent to the game.
    EXPECT_EQ(engine::Prefs::GetInt(AdmobSdkAdsManager::kInterCountKey), 7);
    EXPECT_EQ(ads->InterCountShow(), 7);
    EXPECT_EQ(gSent,
              (std::vector<std::string>{"inter display", "inter count 7",
                                        "revenue (38 characters, ...1111) Interstitial win_ui 0.001500"}));
    EXPECT_TRUE(ads->IsShowAdsToPauseGame);
    // The full unit id must not appear in any log message, whatever its level.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(kInterUnit), std::string::npos) << entry.message;
}

TEST_F(AdmobSdkAdsManagerTest, FailedLoadsAreRetriedAfterDoublingDelaysCappedAt64Seconds) {
    gRemote.hien_qc = true;
    // Set before Init so that the very first loads fail too.
    network().Behaviour().failLoads = true;
    auto& object = harness.GetWorld().CreateObject("Ads");
    ads = &object.AddComponent<AdmobSdkAdsManager>();
    ads->UpdateAdRemoteConfig();
    ads->Init();
    harness.StepFrames(2);
    // Each format counts its own failures; the three fail together, so each waits as long.
    const auto attempts = [this](AdFormat format) {
        return format == AdFormat::Banner         ? ads->BannerRetryAttempt()
               : format == AdFormat::Interstitial ? ads->InterstitialRetryAttempt()
                                                  : ads->RewardedRetryAttempt();
    };
    std::map<AdFormat, std::vector<double>> delays;
    for (int failure = 1; failure <= 8; ++failure) {
        // Stops as soon as the failure is counted, while nearly the whole delay is still ahead, so
        // rounding the remaining seconds gives the delay chosen.
        ASSERT_TRUE(harness.RunUntil([&] { return attempts(AdFormat::Interstitial) == failure; }, 2000));
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
            EXPECT_EQ(attempts(format), failure) << ToString(format);
            delays[format].push_back(std::round(ads->SecondsUntilReload(format)));
        }
    }
    // Failure n waits 2 to the power n seconds, with n held at 6: the third waits 8 s, the sixth
    // 64 s, and the seventh and eighth 64 s as well.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(delays[format], (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64})) << ToString(format);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Interstitial ad failed to load an ad with error : "
                             "Code: 0, Message: Internal error."));
    // The retry already scheduled after the eighth failure now succeeds, with no new request from
    // the test.
    network().Behaviour().failLoads = false;
    ASSERT_TRUE(harness.RunUntil([&] { return ads->HasInterstitial(); }, 2000));
    EXPECT_EQ(ads->InterstitialRetryAttempt(), 0) << "a load resets the count";
    EXPECT_EQ(ads->SecondsUntilReload(AdFormat::Interstitial), 0.0);
}

TEST_F(AdmobSdkAdsManagerTest, CheatModeGrantsEverythingAtOnceShowsNothingAndHidesTheBanner) {
    gRemote.hien_qc = true;
    Start();
    ads->ShowBanner(true);
    ASSERT_TRUE(ads->IsBannerShown());
    ads->SetIsCheatMode(true);
    EXPECT_FALSE(ads->IsBannerShown());
    // Going offline shows that cheat mode is looked at before the connection: the reward is still
    // earned, where it would otherwise be refused with NoInternet.
    reachability().SetReachable(false);
    Interstitial();
    Reward();
    EXPECT_EQ(answers, (std::vector<std::string>{"shown", "earned"}));
    EXPECT_EQ(Shows(AdFormat::Interstitial) + Shows(AdFormat::Rewarded), 0u);
    ads->SetIsCheatMode(false);
    // The request made before cheat mode is remembered while the banner is hidden, so switching
    // the mode off brings it back without another ShowBanner.
    EXPECT_TRUE(ads->IsBannerShown());
}

TEST_F(AdmobSdkAdsManagerTest, ABannerAskedForBeforeItsViewExistsStaysHiddenUntilAskedAgain) {
    gRemote.hien_qc = true;
    auto& object = harness.GetWorld().CreateObject("Ads");
    ads = &object.AddComponent<AdmobSdkAdsManager>();
    ads->UpdateAdRemoteConfig();
    ads->ShowBanner(true);  // no view yet: forgotten
    ads->Init();
    harness.AdvanceSeconds(1.0);
    ASSERT_TRUE(ads->HasBannerView());
    EXPECT_FALSE(ads->IsBannerShown());
    // Checked on the network's side as well, so the manager's own flag is not the only evidence.
    EXPECT_EQ(network().VisibleBanner(), nullptr);
    EXPECT_NEAR(ads->SecondsUntilReload(AdFormat::Banner), 3600.0, 1.0) << "refreshed every hour";
    ads->ShowBanner(true);
    harness.StepFrames(2);
    EXPECT_NE(network().VisibleBanner(), nullptr);
    // Revenue is reported once the banner is visible, after the load events, so it is the last
    // entry. The format name doubles as the placement.
    EXPECT_EQ(gSent.back(), "revenue (38 characters, ...2222) Banner Banner 0.001500");
}

TEST_F(AdmobSdkAdsManagerTest, ARewardedAdvertThatFailsToOpenReportsDisplayFaileAndReloads) {
    gRemote.hien_qc = true;
    network().Behaviour().failShows = true;
    Start();
    Reward();
    // The advert fails to open instead of playing for 5 s, so one second is enough for both the
    // answer and the half-second reload.
    harness.AdvanceSeconds(1.0);
    EXPECT_EQ(answers, std::vector<std::string>{"DisplayFaile"});
    EXPECT_EQ(network().Count(Kind::Load, AdFormat::Rewarded), 2u);
}

TEST_F(AdmobSdkAdsManagerTest, TheRemoteTestSwitchComesAfterTheUnitsWereChosen) {
    // The switch arrives through UpdateAdRemoteConfig, which Start calls after creating the
    // manager. Test mode therefore turns on while the configured unit ids stay in use.
    gRemote = {.hien_qc = true, .test_ads = true};
    Start();
    EXPECT_TRUE(ads->IsTestMode());
    EXPECT_EQ(ads->InterID(), kInterUnit) << "the units are chosen once, at creation";
}

// The audience settings go to the network before it initialises, whatever the remote switch says;
// the test devices come from the service settings' comma-separated list.
TEST_F(AdmobSdkAdsManagerTest, TheNetworkIsToldTheTestDevicesAndAChildAudienceBeforeItStarts) {
    // The list splits into four pieces; spaces around a name are trimmed and the two blank pieces
    // dropped, which leaves two devices.
    harness.GetWorld().Service<engine::ServiceSettings>().Set("adsTestDeviceIds", " DEVICE-A ,DEVICE-B,, ");
    Start(false);
    const engine::AdRequestConfiguration& configuration = network().RequestConfiguration();
    EXPECT_EQ(configuration.testDeviceIds, (std::vector<std::string>{"DEVICE-A", "DEVICE-B"}));
    EXPECT_TRUE(configuration.tagForChildDirectedTreatment);
    EXPECT_TRUE(configuration.tagForUnderAgeOfConsent);
    EXPECT_EQ(configuration.maxAdContentRating, "G");
    EXPECT_TRUE(network().IsInitialized());
}

// The editor's test switches, on when the managers are created, replace the configured units by the
// network's sample ones (the remote switch, later, does not: above).
TEST_F(AdmobSdkAdsManagerTest, TheEditorsTestSwitchesPickTheSampleUnits) {
    // The scene refers to components by these names, so they are registered before it is loaded.
    harness.Registry().RegisterComponent<AdmobSdkAdsManager>("AdmobSdkAdsManager");
    harness.Registry().RegisterComponent<AppOpenAdManager>("AppOpenAdManager");
    const auto scene = harness.Load("scenes/ads_test_mode");
    ASSERT_TRUE(scene) << scene.Error();
    // The scene creates the managers here, so Start is not called and `ads` is taken from the live
    // instance.
    ads = AdmobSdkAdsManager::Instance();
    AppOpenAdManager* appOpen = AppOpenAdManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(appOpen, nullptr);
    appOpen->Init();
    EXPECT_EQ(ads->BannerID(), AdmobSdkAdsManager::kSampleBannerId);
    EXPECT_EQ(ads->InterID(), AdmobSdkAdsManager::kSampleInterstitialId);
    EXPECT_EQ(ads->RewardID(), AdmobSdkAdsManager::kSampleRewardedId);
    EXPECT_EQ(appOpen->AdUnitId(), AppOpenAdManager::kSampleAppOpenId);
}

// A scene may name the live manager AdsManager: it reads the same fields and is the one live
// manager every caller finds; a later copy of either class removes itself.
TEST_F(AdmobSdkAdsManagerTest, AnAdsManagerIsTheLiveManagerUnderAnotherName) {
    harness.Registry().RegisterComponent<AdmobSdkAdsManager>("AdmobSdkAdsManager");
    harness.Registry().RegisterComponent<MorvaneSdk::GameTool::Ads::AdsManager>("AdsManager");
    const auto scene = harness.Load("scenes/ads_manager");
    ASSERT_TRUE(scene) << scene.Error();
    harness.StepFrames(1);
    ads = AdmobSdkAdsManager::Instance();
    // Instance returns the base type; the cast proves that the object made by the scene is the
    // derived class.
    ASSERT_NE(dynamic_cast<MorvaneSdk::GameTool::Ads::AdsManager*>(ads), nullptr);
    EXPECT_EQ(IBaseAdsManager::Current(), ads);
    EXPECT_TRUE(ads->IsCheatMode());
    EXPECT_EQ(ads->BannerID(), AdmobSdkAdsManager::kSampleBannerId) << "its test switch was read at creation";
    EXPECT_EQ(harness.GetWorld().FindObject("LateCopy"), nullptr);
    // The search by base class also finds the derived manager, so a count of one rules out a
    // second copy of either class.
    EXPECT_EQ(harness.GetWorld().FindComponents<AdmobSdkAdsManager>().size(), 1u);
}

// ---- app-open and resume

struct AppOpenTest : AdmobSdkAdsManagerTest {
    AppOpenAdManager& StartBoth(bool remoteReady = true) {
        // The app-open manager is set up first, so the second that Start lets pass also covers its
        // first load.
        appOpen = &harness.GetWorld().CreateObject("AppOpen").AddComponent<AppOpenAdManager>();
        if (remoteReady)
            appOpen->UpdateSettingRemoteConfig();
        appOpen->Init();
        Start(remoteReady);
        return *appOpen;
    }
    // Leaves and re-enters the game with no frame in between, so whatever a return triggers
    // happens inside this call.
    void ComeBack() {
        harness.GetWorld().SetApplicationPaused(true);
        harness.GetWorld().SetApplicationPaused(false);
    }
    AppOpenAdManager* appOpen = nullptr;
};

TEST_F(AppOpenTest, TheStartUpAdvertShowsAndItsCloseCompletesOnce) {
    gRemote = {.hien_qc = true, .show_open_ads = true};
    StartBoth();
    int completed = 0;
    appOpen->ShowAppOpenAd([&] { ++completed; });
    EXPECT_EQ(Shows(AdFormat::AppOpen), 1u);
    // The advert plays for 5 s: at 4 s nothing has completed, and at 6 s the completion has run
    // exactly once.
    harness.AdvanceSeconds(4.0);
    EXPECT_EQ(completed, 0) << "the loading waits for the advert";
    harness.AdvanceSeconds(2.0);
    EXPECT_EQ(completed, 1);
    // The flag outlasts the advert's close; it is cleared when the player next returns to the
    // game.
    EXPECT_TRUE(ads->IsShowAdsToPauseGame);
}

TEST_F(AppOpenTest, WithoutOpenAdsTheCompletionRunsAtOnce) {
    gRemote = {.hien_qc = true, .show_open_ads = false};
    StartBoth();
    int completed = 0;
    appOpen->ShowAppOpenAd([&] { ++completed; });
    // No frame has been stepped, so the completion ran inside the call and a caller waiting on it
    // is not held up.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ShowAppOpenAd"));
    EXPECT_EQ(Shows(AdFormat::AppOpen), 0u);
}

TEST_F(AppOpenTest, AReturnCausedByAnAdvertShowsNoResumeInterstitialButTheNextReturnDoes) {
    gRemote = {.hien_qc = true, .resume_ads = true};
    StartBoth();
    appOpen->IsCanShowResume = true;
    // The reward sets IsShowAdsToPauseGame. The first return finds it set, shows nothing and
    // clears it; the second finds it clear and shows the interstitial.
    Reward();
    PlayOut();
    ComeBack();
    EXPECT_EQ(Shows(AdFormat::Interstitial), 0u) << "the rewarded advert took the player out";
    EXPECT_FALSE(ads->IsShowAdsToPauseGame) << "cleared on return";
    ComeBack();
    EXPECT_EQ(Shows(AdFormat::Interstitial), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Ads pause game: False"));
}

TEST_F(AppOpenTest, NoResumeInterstitialBeforeResumeIsAllowedOrWithoutTheRemoteSwitch) {
    gRemote = {.hien_qc = true, .resume_ads = true};
    StartBoth();
    ComeBack();  // first launch: not before the first level starts
    EXPECT_EQ(Shows(AdFormat::Interstitial), 0u);
    gRemote.resume_ads = false;
    // A changed remote value counts only once the manager reads it again. With resume allowed on
    // the next line, the remote switch is the one thing left that can stop the advert.
    appOpen->UpdateSettingRemoteConfig();
    appOpen->IsCanShowResume = true;
    ComeBack();
    EXPECT_EQ(Shows(AdFormat::Interstitial), 0u);
}

}  // namespace
