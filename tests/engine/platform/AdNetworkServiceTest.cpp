/*
 * Drives the simulated advert network through loads, full-screen shows and banners, and checks
 * which events come out and in what order. The network answers on its own thread; the fixture's
 * wrapper posts every answer to the main-thread queue, and a later world step runs it and appends
 * to plain vectors the tests compare. Delivery therefore costs an extra frame, which is why waits
 * run a little past the configured times. Behaviour switches are set before the load or show they
 * are meant to affect.
 */
#include "engine/platform/AdNetworkService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ReachabilityService.h"

namespace {

using engine::AdError;
using engine::AdFormat;
using engine::AdNetworkService;
using engine::FullScreenAd;

// A caller that does what a manager must: each callback only queues its work for the main thread.
struct AdNetworkTest : ::testing::Test {
    AdNetworkTest() : network(world.Service<AdNetworkService>()) {
        // With frames of a tenth of a second, a load takes five frames and a show twenty.
        network.Behaviour().loadSeconds = 0.5;
        network.Behaviour().showSeconds = 2.0;
    }

    // Wraps work so that it can serve as a callback of any signature. The arguments are taken by
    // value and copied into the posted closure, because the callback has returned by the time the
    // queue runs it.
    template <class F>
    auto OnMain(F work) {
        auto* queue = &world.Service<engine::MainThreadQueue>();
        return [queue, work, this](auto... args) {
            // Notes a callback that arrived on the main thread itself; the flag should stay false,
            // since the network has to call from its own thread.
            if (std::this_thread::get_id() == mainThread)
                ranOnMainThread = true;
            queue->Post([work, args...] { work(args...); });
        };
    }
    // Starts a load whose answer adds one entry to the outcomes, in order of delivery. Only the
    // most recent answer is kept as the loaded advert.
    void Load(AdFormat format) {
        network.Load(format, "unit",
                     OnMain([this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                         loaded = ad;
                         outcomes.push_back(error ? error->ToString() : "advert");
                     }));
    }
    void Listen(FullScreenAd& ad) {
        ad.events.opened = OnMain([this] { events.push_back("opened"); });
        ad.events.impression = OnMain([this] { events.push_back("impression"); });
        ad.events.paid = OnMain([this](engine::AdValue v) {
            events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        });
        ad.events.closed = OnMain([this] { events.push_back("closed"); });
        ad.events.failedToOpen = OnMain([this](AdError e) { events.push_back("failed " + e.message); });
    }
    // Loads, listens, then shows, in that order, so that no early event such as opened is missed.
    // The wait of 0.6 is the 0.5 of loading plus a frame for delivery. A failed assertion here
    // leaves only this helper, not the test that called it.
    void ShowRewarded() {
        Load(AdFormat::Rewarded);
        AdvanceSeconds(0.6);
        ASSERT_TRUE(loaded);
        Listen(*loaded);
        loaded->Show(OnMain([this](int amount, std::string type) {
            events.push_back("earned " + std::to_string(amount) + " " + type);
        }));
    }

    // Frames of a tenth of a second.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(0.1);
    }
    // Rounded because the division is not exact: 0.6 / 0.1 comes out just under 6 and a plain cast
    // would drop a frame.
    void AdvanceSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / 0.1))); }

    // Declared ahead of the network reference, since members are initialised in order and the
    // constructor asks this world for the service.
    engine::World world;
    AdNetworkService& network;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> ranOnMainThread{false};
    std::shared_ptr<FullScreenAd> loaded;
    std::vector<std::string> outcomes;
    std::vector<std::string> events;
};

TEST_F(AdNetworkTest, ALoadAnswersAfterItsLatencyOnTheNetworksThreadAndIsDeliveredOnTheNextFrame) {
    Load(AdFormat::Interstitial);
    AdvanceSeconds(0.4);
    EXPECT_TRUE(outcomes.empty()) << "still loading";
    AdvanceSeconds(0.1);  // the answer is handed to the network's thread at the end of this frame
    EXPECT_TRUE(outcomes.empty()) << "not yet delivered on the main thread";
    StepFrames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"advert"});
    EXPECT_FALSE(ranOnMainThread) << "the callbacks come from the network's own thread";
    EXPECT_NE(network.CallbackThreadId(), mainThread);
    EXPECT_EQ(network.Count(AdNetworkService::Request::Kind::Load, AdFormat::Interstitial), 1u);
}

TEST_F(AdNetworkTest, TheFillRateIsSpreadEvenlyAndOfflineOrForcedFailuresWin) {
    // Half the loads fill, by a fixed pattern and not by chance: the first and third fail and the
    // second and fourth succeed, so the test can name the exact sequence.
    network.Behaviour().fillRate = 0.5;
    for (int i = 0; i < 4; ++i)
        Load(AdFormat::Rewarded);
    AdvanceSeconds(0.7);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Code: 3, Message: No fill.", "advert",
                                                  "Code: 3, Message: No fill.", "advert"}));
    outcomes.clear();
    network.Behaviour().fillRate = 1.0;
    network.Behaviour().failLoads = true;
    Load(AdFormat::Rewarded);
    // Both loads are answered while offline, but the first was requested while online and reports
    // the forced failure. What counts is the state at the time of the request, and being offline
    // outranks a forced failure.
    world.Service<engine::ReachabilityService>().SetReachable(false);
    Load(AdFormat::Rewarded);
    AdvanceSeconds(0.7);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Code: 0, Message: Internal error.",
                                                  "Code: 2, Message: Network error."}));
}

TEST_F(AdNetworkTest, ARewardedAdvertPaysWhenItHasPlayedThenClosesItself) {
    ShowRewarded();
    StepFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1500 USD"}));
    ASSERT_TRUE(network.CurrentShow());
    // Two frames of 0.1 have been taken off the show time of 2.0.
    EXPECT_NEAR(network.CurrentShow()->secondsLeft, 1.8, 1e-6);
    // Covers the remaining 1.8 and leaves two frames for the last callbacks to be delivered.
    AdvanceSeconds(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "earned 1 Reward",
                                                "closed"}));
    EXPECT_FALSE(network.CurrentShow());
    EXPECT_FALSE(loaded->CanShowAd()) << "an advert shows once";
}

TEST_F(AdNetworkTest, ClosedBeforeItHasPlayedARewardedAdvertPaysNothing) {
    network.Behaviour().closedByPlayer = true;
    ShowRewarded();
    // Half of the two seconds, so the close comes before the reward is due. The impression has
    // been paid for by then, which is why that event remains while the earned one is absent.
    AdvanceSeconds(1.0);
    network.CloseShowing();
    StepFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "closed"}));
}

TEST_F(AdNetworkTest, APlayerClosesTheAdvertWhenTheyWantItPaidOnceItsTimeIsUp) {
    network.Behaviour().closedByPlayer = true;
    ShowRewarded();
    // One second past the show time: the reward has been earned but the advert stays up until it
    // is closed. The final list also shows that closing does not pay a second time.
    AdvanceSeconds(3.0);
    ASSERT_TRUE(network.CurrentShow()) << "it waits for the close button";
    EXPECT_TRUE(network.CurrentShow()->rewardEarned);
    network.CloseShowing();
    StepFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "earned 1 Reward",
                                                "closed"}));
}

TEST_F(AdNetworkTest, AFailedShowSaysWhyAndTheAdvertCannotShowAgain) {
    // A failed show raises the failure alone, with no opened, impression or paid event, and it
    // still uses up the advert.
    network.Behaviour().failShows = true;
    ShowRewarded();
    StepFrames(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"failed The advert could not open its full-screen content."}));
    EXPECT_FALSE(network.CurrentShow());
    EXPECT_FALSE(loaded->CanShowAd());
}

TEST_F(AdNetworkTest, ABannerIsPaidForOnceEachLoadedAdvertIsSeen) {
    auto banner = network.CreateBannerView("banner");
    // A plain int is enough although the network calls from another thread, because the wrapper
    // makes the increment run on the main thread.
    int paid = 0;
    std::vector<std::string> answers;
    banner->events.paid = OnMain([&](engine::AdValue) { ++paid; });
    banner->events.loaded = OnMain([&](std::string) { answers.push_back("loaded"); });
    // Hidden before loading, so that the load completes unseen and payment can be told apart from
    // loading.
    banner->Hide();
    banner->LoadAd();
    AdvanceSeconds(0.7);
    EXPECT_EQ(answers, std::vector<std::string>{"loaded"});
    EXPECT_EQ(paid, 0) << "hidden: not seen";
    EXPECT_EQ(network.VisibleBanner(), nullptr);
    banner->Show();
    StepFrames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(network.VisibleBanner(), banner.get());
    // Hiding and showing again without a new load must not pay again: payment goes with the loaded
    // advert, not with each showing.
    banner->Hide();
    banner->Show();
    StepFrames(2);
    EXPECT_EQ(paid, 1) << "the same advert again";
}

TEST(AdBanner, TheStripIsTheAdaptiveHeightOfThePhonesWidth) {
    // The four values fit the width times 50/320, kept between 50 and 90: 480 gives 75, 720 would
    // give 112.5 and is held at 90, and 200 would give 31.25 and is raised to 50.
    EXPECT_EQ(engine::BannerView::HeightFor(320.0f), 50.0f);
    EXPECT_EQ(engine::BannerView::HeightFor(720.0f), 90.0f);
    EXPECT_EQ(engine::BannerView::HeightFor(200.0f), 50.0f);
    EXPECT_EQ(engine::BannerView::HeightFor(480.0f), 75.0f);
}

}  // namespace
