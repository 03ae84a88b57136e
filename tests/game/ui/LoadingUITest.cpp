/*
 * Pins down the timing of the loading screen's bar, caption and completion on a fixed clock. A
 * panel moves the bar from one value to another over a planned time, which its checks share
 * equally; a check that finishes early leaves the rest of its share to be spent at the end, and a
 * late one holds the completion back. The helper puts up the screen, starts panels and notes how
 * long after the start each completion ran, which the tests compare to within a frame or two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/assets/Prefab.h"
#include "engine/core/MemoryLogSink.h"
#include "game/GameTypes.h"
#include "game/ui/LoadingUI.h"

namespace {

using MorvaneSdk::Core::CompletedChecking;
using Upright::LoadingUI;

// The shipped loading screen on its own, shown, on a fixed 1/60 s clock.
struct Loading {
    // The game's types are registered before the prefab is loaded, as its instance has to carry a
    // LoadingUI. A failure on the way leaves screen null, which each test asserts first.
    Loading() {
        Upright::RegisterGameTypes(h.Registry());
        auto prefab = h.Cache().Load<engine::Prefab>("ui/loading");
        if (!prefab)
            return;
        engine::SceneObject* object = h.Assets().Instantiate(*prefab.Value(), nullptr);
        screen = object ? object->GetComponent<LoadingUI>() : nullptr;
        if (screen)
            screen->OnUiShow();
    }
    // The test and the panel share the check, so setting IsCcompleted later reaches a panel that
    // is already running.
    static std::shared_ptr<CompletedChecking> Check(bool done = false) {
        auto check = std::make_shared<CompletedChecking>();
        check->IsCcompleted = done;
        return check;
    }
    // Runs a panel and notes the game time at which its completion ran.
    void Start(float timeplay, float from, float end, LoadingUI::Checks checks = {}, bool autoClose = false) {
        // One start time serves all completions: when panels overlap, an earlier one is measured
        // from the latest Start, so completedAt is of use with one panel at a time.
        startedAt = Now();
        screen->StartLoadingPanel(
            timeplay, from, end, [this] { completedAt.push_back(Now() - startedAt); }, autoClose,
            std::move(checks));
    }
    double Now() { return h.GetWorld().GetTime().GameTime(); }
    void Advance(double seconds) { h.AdvanceSeconds(seconds); }

    // Declared before the harness, so it is built first and destroyed last and is there for the
    // harness's whole life.
    engine::MemoryLogSink log;
    engine::Harness h{UPRIGHT_SOURCE_DIR "/content"};
    LoadingUI* screen = nullptr;
    double startedAt = 0.0;
    std::vector<double> completedAt;
};

constexpr double kFrame = 1.0 / 60.0;

TEST(LoadingUI, WithoutChecksTheBarRunsItsRangeOverThePanelTimeAndThenCompletes) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    f.Start(1.0f, 0.0f, 0.15f);
    EXPECT_FLOAT_EQ(f.screen->BarValue(), 0.0f);
    f.Advance(0.5);
    EXPECT_NEAR(f.screen->BarValue(), 0.075f, 0.003f) << "linear: half-way at half the time";
    // Stops one frame short of 1 s; the two frames after it step past the end, so the completion
    // is caught within a frame of its time.
    f.Advance(0.5 - kFrame);
    EXPECT_TRUE(f.completedAt.empty()) << "not before 1 s";
    f.Advance(2 * kFrame);
    ASSERT_EQ(f.completedAt.size(), 1u);
    EXPECT_NEAR(f.completedAt[0], 1.0, kFrame);
    EXPECT_FLOAT_EQ(f.screen->BarValue(), 0.15f);
    EXPECT_TRUE(f.screen->Owner().ActiveSelf()) << "the caller closes the screen";
}

TEST(LoadingUI, ChecksCompleteFromTheStartCostNoTimeOfTheirOwn) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    // None of the three uses its share, so the whole 2 s are spent after them as one even run:
    // 0.75 at 1 s, half-way from 0.5 to 1.
    f.Start(2.0f, 0.5f, 1.0f, {f.Check(true), f.Check(true), f.Check(true)});
    f.Advance(1.0);
    EXPECT_NEAR(f.screen->BarValue(), 0.75f, 0.005f);
    f.Advance(1.0 + kFrame);
    ASSERT_EQ(f.completedAt.size(), 1u);
    EXPECT_NEAR(f.completedAt[0], 2.0, kFrame);
    EXPECT_FLOAT_EQ(f.screen->BarValue(), 1.0f);
}

TEST(LoadingUI, ASlowCheckHoldsTheBarAtTheEndOfItsShareAndTheCompletionFollowsItAtOnce) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    auto slow = f.Check();
    f.Start(1.0f, 0.5f, 1.0f, {slow});
    // A lone check owns the whole 1 s, so half of it brings the bar to 0.5 + 0.5 * 0.5 = 0.75. At
    // 1.1 s the share is used up and the bar waits at 1.
    f.Advance(0.5);
    EXPECT_NEAR(f.screen->BarValue(), 0.75f, 0.01f) << "the bar follows the pending check's share";
    f.Advance(0.6);
    EXPECT_NEAR(f.screen->BarValue(), 1.0f, 0.001f) << "its whole share used up";
    f.Advance(0.9);
    EXPECT_TRUE(f.completedAt.empty()) << "held while the check is pending";
    EXPECT_NEAR(f.screen->BarValue(), 1.0f, 0.001f);

    slow->IsCcompleted = true;
    f.h.StepFrames(1);
    ASSERT_EQ(f.completedAt.size(), 1u) << "nothing left to wait for";
    // 0.5 + 0.6 + 0.9 s have passed when the check completes, and the completion runs on the next
    // frame.
    EXPECT_NEAR(f.completedAt[0], 2.0, 2 * kFrame);
}

TEST(LoadingUI, TimeAFastCheckDidNotUseIsSpentAtTheEnd) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    auto first = f.Check();
    auto second = f.Check();
    // Each check owns 1 s. The first ends at 0.3 s and leaves 0.7 s, the second at 0.8 s and
    // leaves 0.5 s, so 1.2 s remain to be spent and the panel still ends at 2 s.
    f.Start(2.0f, 0.0f, 1.0f, {first, second});
    f.Advance(0.3);
    first->IsCcompleted = true;
    f.Advance(0.5);
    // (0.3 + 0.5) / 2 = 0.4. A bar that jumped to the start of the second share would stand at
    // 0.75 instead.
    EXPECT_NEAR(f.screen->BarValue(), 0.4f, 0.02f) << "0.3 s credited, then 0.5 s of the second share";
    second->IsCcompleted = true;
    f.Advance(1.2 - 2 * kFrame);
    EXPECT_TRUE(f.completedAt.empty()) << "the panel takes its 2 s";
    f.Advance(3 * kFrame);
    ASSERT_EQ(f.completedAt.size(), 1u);
    EXPECT_NEAR(f.completedAt[0], 2.0, 2 * kFrame);
    EXPECT_FLOAT_EQ(f.screen->BarValue(), 1.0f);
}

TEST(LoadingUI, APanelPlannedForNoTimeFillsTheBarOnceItsChecksAreDone) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    auto check = f.Check();
    f.Start(0.0f, 0.5f, 1.0f, {check});
    // The bar is already full while the check is pending; just the completion waits for it.
    f.h.StepFrames(3);
    EXPECT_FLOAT_EQ(f.screen->BarValue(), 1.0f);
    EXPECT_TRUE(f.completedAt.empty());
    check->IsCcompleted = true;
    f.h.StepFrames(1);
    EXPECT_EQ(f.completedAt.size(), 1u);
}

TEST(LoadingUI, TheCaptionCountsItsDotsEveryHalfSecondAndSeveralPanelsShowOneCaption) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    f.Start(1.0f, 0.0f, 0.15f);
    f.Advance(0.2);
    f.Start(1.0f, 0.15f, 0.3f);
    f.Advance(0.2);
    f.Start(2.0f, 0.3f, 0.5f);  // the caption now starts at 0.4 s

    struct Seen {
        double at;
        const char* caption;
    };
    // The waits add up to 0.45, 0.65, 1.15, 1.65, 2.15 and 2.65 s of the caption's own time: the
    // first dot comes at 1 s, and the third gives way to none at 2.5 s. The second sample is 1.05
    // s after the first panel began, so a caption still counting from there would have a dot by
    // now. The last two lie beyond the third panel's 2 s, so the caption runs on after it.
    for (Seen seen : {Seen{0.45, "Loading"}, Seen{0.2, "Loading"}, Seen{0.5, "Loading."}, Seen{0.5, "Loading.."},
                      Seen{0.5, "Loading..."}, Seen{0.5, "Loading"}}) {
        f.Advance(seen.at);
        EXPECT_EQ(f.screen->Caption(), seen.caption) << "at " << f.Now();
    }
}

TEST(LoadingUI, AHiddenScreenRunsNoPanelAndAShowStartsClean) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    f.Start(1.0f, 0.0f, 0.5f);
    f.Advance(0.7);
    f.screen->OnCloseUI();
    // Takes the clock to 1.7 s, well past the 1 s at which the panel would have completed.
    f.Advance(1.0);
    EXPECT_TRUE(f.completedAt.empty()) << "the panel ended with the screen";

    f.screen->OnUiShow();
    f.Advance(1.0);
    EXPECT_TRUE(f.completedAt.empty()) << "a show starts no panel";
    f.Start(0.5f, 0.5f, 1.0f, {}, true);
    f.Advance(0.5 + kFrame);
    // One entry in all: the new panel's own, with none from the panel cut off earlier.
    EXPECT_EQ(f.completedAt.size(), 1u);
    EXPECT_FALSE(f.screen->Owner().ActiveSelf()) << "isAutoClose closes it after the completion";
}

TEST(LoadingUI, AFillAtOnceMovesOnlyTheBar) {
    Loading f;
    ASSERT_NE(f.screen, nullptr);
    // Runs the bar to 0.8 over 1 s, which is 0.4 at half the time.
    f.screen->SetImageFill(0.8f, 1.0f);
    f.Advance(0.5);
    const float halfWay = f.screen->BarValue();
    EXPECT_NEAR(halfWay, 0.4f, 0.02f);
    // A time of 0 sets the bar at once but does not stop the fill in progress. The next frame
    // writes that fill's own value, just over 0.4, and does not climb from 0.1; it then ends at
    // 0.8 as planned.
    f.screen->SetImageFill(0.1f, 0.0f);
    EXPECT_FLOAT_EQ(f.screen->BarValue(), 0.1f);
    f.h.StepFrames(1);
    EXPECT_GT(f.screen->BarValue(), halfWay) << "the running fill goes on from where it was";
    f.Advance(0.6);
    EXPECT_FLOAT_EQ(f.screen->BarValue(), 0.8f);
}

}  // namespace
