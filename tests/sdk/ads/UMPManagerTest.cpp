/*
 * Drives the ad consent flow against a scripted consent service on a stepped clock and checks
 * which of the three callbacks run, in what order and after how many frames. A test sets the
 * service's answers, starts the flow through the fixture, steps frames, then reads the recorded
 * events, the log and the game clock. Nothing is answered until a frame is stepped. The pause
 * callback really sets the time scale to 0, so a GameTime that stands still shows that the game
 * was held.
 */
#include "sdk/ads/UMPManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/input/Input.h"
#include "engine/platform/ConsentService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::ConsentForm;
using engine::StandInAnswer;
using MorvaneSdk::GameTool::Ads::UMPManager;

// The manager called as the boot calls it: pause stops the game clock, resume starts it again, and
// the finish callback is counted. Everything runs on the fixed 60 fps clock.
struct UMPManagerTest : ::testing::Test {
    // Both registrations come before a scene is loaded or a component added, so that these kinds
    // are known by then.
    UMPManagerTest() {
        engine::RegisterUiTypes(harness.Registry());
        harness.Registry().RegisterComponent<UMPManager>("UMPManager");
    }
    // Uses the manager that a loaded scene has brought and adds one only when Instance() is null.
    // The debug test therefore has to load its scene before it calls Init.
    UMPManager& Manager() {
        if (!UMPManager::Instance())
            harness.GetWorld().CreateObject("UMP").AddComponent<UMPManager>();
        return *UMPManager::Instance();
    }
    // The callbacks are passed as finish, pause, resume, while a full run calls them as pause,
    // resume, finish.
    void Init() {
        Manager().InitUMP([this] { events.push_back("finish"); },
                          [this] {
                              events.push_back("pause");
                              harness.GetWorld().GetTime().SetTimeScale(0.0);
                          },
                          [this] {
                              events.push_back("resume");
                              harness.GetWorld().GetTime().SetTimeScale(1.0);
                          });
    }
    double GameTime() { return harness.GetWorld().GetTime().GameTime(); }
    // A press and a release on the button where it is on the screen: the UI's hit test decides.
    bool Press(const engine::Button* button) {
        // A missing button, or below one without a screen rectangle, gives false, so the caller's
        // ASSERT_TRUE reports it instead of a tap that goes nowhere.
        if (!button)
            return false;
        const auto rect = harness.GetWorld().Service<engine::UiSystem>().ScreenRect(button->Owner());
        if (!rect)
            return false;
        auto& input = harness.GetWorld().Service<engine::Input>();
        input.PressFinger(0, rect->Center());
        input.ReleaseFinger(0);
        // The finger went down and up before this step; the two frames let the UI act on the tap,
        // so callers can check the events straight away.
        harness.StepFrames(2);
        return true;
    }

    engine::MemoryLogSink log;
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/consent"};
    // Initialised from the harness, so it has to stay below it in the class.
    engine::ConsentService& consent = harness.GetWorld().Service<engine::ConsentService>();
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(UMPManagerTest, AsksAsAChildUnderTheAgeOfConsentWithoutDebugSettings) {
    Init();
    // No frame has been stepped yet: the request goes out within InitUMP and only its answer
    // waits.
    ASSERT_EQ(consent.Updates().size(), 1u);
    EXPECT_TRUE(consent.Updates()[0].TagForUnderAgeOfConsent);
    EXPECT_FALSE(consent.Updates()[0].DebugSettings.has_value());
}

TEST_F(UMPManagerTest, DebugRequestsClaimTheEuropeanEconomicAreaWithTheTestDevices) {
    ASSERT_TRUE(harness.Load("scenes/consent_debug"));
    Init();
    ASSERT_EQ(consent.Updates().size(), 1u);
    const auto& debug = consent.Updates()[0].DebugSettings;
    ASSERT_TRUE(debug.has_value());
    EXPECT_EQ(debug->DebugGeography, engine::ConsentDebugGeography::EEA);
    EXPECT_EQ(debug->TestDeviceHashedIds, (Events{"333422B3F7088CEC57E7E9C24342C760", "TEST-DEVICE-2"}));
}

TEST_F(UMPManagerTest, AnUpdateErrorFinishesAtOnceAndNeverPausesTheGame) {
    consent.SetUpdateAnswer(StandInAnswer::Failure("no network"));
    // A form is required on purpose: zero form requests then shows that the failed update ended
    // the flow, not that no form was needed.
    consent.SetFormRequired(true);
    Init();
    EXPECT_TRUE(events.empty()) << "the answer comes on a later frame";
    harness.StepFrames(1);
    EXPECT_EQ(events, Events{"finish"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Consent Failed:no network"));
    EXPECT_EQ(consent.FormRequests(), 0);
    // 1 + 10 frames make 11/60 s, about 0.183 s. A clock stopped on the first frame would have
    // stayed near 0.017 s.
    harness.StepFrames(10);
    EXPECT_GT(GameTime(), 0.15) << "the clock ran all along";
    EXPECT_FALSE(consent.CanRequestAds());
}

TEST_F(UMPManagerTest, WithoutAFormThePauseAndResumeRunBackToBackAndAdvertsMayBeRequested) {
    Init();
    // Pause runs even when no form turns out to be needed, so it needs its resume here too.
    harness.StepFrames(2);
    EXPECT_EQ(events, (Events{"pause", "resume", "finish"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CanRequestAds"));
    EXPECT_EQ(consent.Form(), nullptr);
    EXPECT_EQ(harness.GetWorld().GetTime().TimeScale(), 1.0);
}

TEST_F(UMPManagerTest, AnUpdateThatNeverAnswersRunsNoCallbackAtAll) {
    consent.SetUpdateAnswer(StandInAnswer::Never());
    Init();
    harness.StepFrames(600);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(GameTime(), 10.0, 1e-6) << "nothing paused the game";
}

TEST_F(UMPManagerTest, AFormThatFailsToLoadResumesOnceAndStillFinishes) {
    // The same manager serves both passes, hence the cleared events. A form that never answers is
    // reported as a failure with a text of its own.
    for (const StandInAnswer& answer : {StandInAnswer::Failure("form unavailable"), StandInAnswer::Never()}) {
        events.clear();
        consent.SetFormRequired(true);
        consent.SetFormAnswer(answer);
        Init();
        harness.StepFrames(3);
        EXPECT_EQ(events, (Events{"pause", "resume", "finish"}));
        EXPECT_EQ(harness.GetWorld().GetTime().TimeScale(), 1.0) << "the clock is never left stopped";
        EXPECT_EQ(consent.Form(), nullptr);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "LoadAndShow Consent FormIfRequired Failed:form unavailable"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "LoadAndShow Consent FormIfRequired Failed:the consent form did not load"));
}

TEST_F(UMPManagerTest, TheFormHoldsTheGameStillUntilThePlayerConsents) {
    consent.SetFormRequired(true);
    Init();
    harness.StepFrames(2);
    EXPECT_EQ(events, Events{"pause"});
    ConsentForm* form = consent.Form();
    ASSERT_NE(form, nullptr) << "the form is on the screen";
    const double pausedAt = GameTime();
    // 300 frames would add 5 s to a running clock. The doubles can be compared for equality
    // because a time scale of 0 adds nothing.
    harness.StepFrames(300);
    EXPECT_EQ(GameTime(), pausedAt) << "game time stands still while the form is up";
    EXPECT_EQ(events, Events{"pause"});

    ASSERT_TRUE(Press(form->ConsentButton()));
    EXPECT_EQ(events, (Events{"pause", "resume", "finish"}));
    EXPECT_EQ(consent.LastChoice(), ConsentForm::Choice::Consent);
    EXPECT_TRUE(consent.CanRequestAds());
    // The callbacks have run by now, but the form's removal is only looked for one frame later.
    harness.StepFrames(1);
    EXPECT_EQ(consent.Form(), nullptr) << "the form is gone";
    EXPECT_GT(GameTime(), pausedAt);
}

TEST_F(UMPManagerTest, RefusingConsentResumesTheGameButLeavesTheFinishToTheCallersTimeOut) {
    consent.SetFormRequired(true);
    Init();
    harness.StepFrames(2);
    ASSERT_NE(consent.Form(), nullptr);
    ASSERT_TRUE(Press(consent.Form()->DoNotConsentButton()));
    // Even 60 frames, a full second, after the refusal no finish has run, so a caller that waits
    // for it needs a time limit of its own.
    harness.StepFrames(60);
    EXPECT_EQ(events, (Events{"pause", "resume"}));
    EXPECT_FALSE(consent.CanRequestAds());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "CanRequestAds"));
    EXPECT_EQ(harness.GetWorld().GetTime().TimeScale(), 1.0);
}

TEST_F(UMPManagerTest, ATapBesideTheButtonsAnswersNothing) {
    consent.SetFormRequired(true);
    Init();
    harness.StepFrames(2);
    auto& input = harness.GetWorld().Service<engine::Input>();
    // Press() always aims at a button's centre, so the finger is placed by hand here.
    input.PressFinger(0, {40, 40});
    input.ReleaseFinger(0);
    harness.StepFrames(2);
    EXPECT_NE(consent.Form(), nullptr);
    EXPECT_EQ(events, Events{"pause"});
}

TEST_F(UMPManagerTest, AnAnswerAfterTheManagerIsGoneRunsNothing) {
    Init();
    // Destroyed before the first step, so the answer is still outstanding. The three frames below
    // are one more than a whole run without a form needs.
    harness.GetWorld().DestroyImmediate(Manager().Owner());
    harness.StepFrames(3);
    EXPECT_TRUE(events.empty());
}

}  // namespace
