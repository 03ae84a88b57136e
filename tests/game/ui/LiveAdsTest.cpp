#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AdNetworkService.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/LoseUI.h"
#include "game/ui/PopupNoAdsUI.h"
#include "sdk/ads/AdBannerStrip.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ads/AdvertCard.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::AdFormat;
using MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager;
using MorvaneSdk::GameTool::Ads::AdvertCard;
using Upright::GameSession;
using Upright::GameState;
using Upright::LoseUI;
using Upright::PopupNoAdsUI;
using Upright::StandInOptions;
using Upright::Testing::ScreenFixture;

// A lost level with the live advert manager over the stand-in network, its remote values (ads on)
// read from a file, and the stand-ins set as a command line would.
struct LostLive : ScreenFixture {
    // The setup callback copies the given options first and sets the remote values' file
    // afterwards; the other way round the copy would overwrite the path.
    explicit LostLive(StandInOptions standIns)
        : ScreenFixture(0, [standIns](GameSession::Setup& setup) {
              setup.offlineAds = false;
              setup.standIns = standIns;
              setup.standIns.remoteConfigFile = UPRIGHT_SOURCE_DIR "/tests/fixtures/services/ads_on.json";
          }) {
        // Leaves ads and lose null when the game does not get this far, so a test has to assert
        // them before use. The offline case asserts a non-null ads too, so the wait for the remote
        // values has to end even when they cannot be fetched.
        if (!loaded || !RunUntilStartScreen() || !RunUntilRemoteConfigured())
            return;
        ads = AdmobSdkAdsManager::Instance();
        harness.AdvanceSeconds(1.0);  // the first adverts load
        StartPlaying();
        harness.StepFrames(1);
        game->ChangeGameState(GameState::Lose);
        // The lose screen is looked up after this wait, and lose stays null if it is not up by
        // then.
        harness.AdvanceSeconds(1.1);
        lose = Shown<LoseUI>();
    }
    engine::AdNetworkService& Network() { return harness.GetWorld().Service<engine::AdNetworkService>(); }

    AdmobSdkAdsManager* ads = nullptr;
    LoseUI* lose = nullptr;
};

// One behaviour of the network and the popup it should lead to. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct LiveCase {
    const char* name;
    StandInOptions standIns;
    const char* popup;  // none: the revive is granted
};

class LiveRevive : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveRevive, TheStandInsAnswerReachesThePopupThePlayerShouldSee) {
    LostLive f(GetParam().standIns);
    ASSERT_NE(f.ads, nullptr);
    EXPECT_EQ(f.ads->IsCanShowAds(), !GetParam().standIns.offline)
        << "the remote values switch the adverts on; offline they cannot be fetched";
    ASSERT_NE(f.lose, nullptr);
    ASSERT_TRUE(f.Press(f.lose->ReviveButton()));
    f.harness.AdvanceSeconds(6.0);  // a served advert plays for five seconds
    if (GetParam().popup) {
        // Closing the popup must not grant the revive either, so the state is read after it has
        // gone.
        EXPECT_TRUE(f.ClosePopup(GetParam().popup));
        EXPECT_EQ(f.game->GetGameState(), GameState::Lose);
    } else {
        EXPECT_EQ(f.Shown<PopupNoAdsUI>(), nullptr) << "no popup";
        // Exactly one request to show a rewarded advert: a revive granted without an advert, or
        // one that asked twice, fails here.
        EXPECT_EQ(f.Network().Count(engine::AdNetworkService::Request::Kind::Show, AdFormat::Rewarded), 1u);
        EXPECT_EQ(f.game->GetGameState(), GameState::Play) << "revived after the advert played";
    }
}

// Options not named in a case keep their defaults, so each case after the first changes a single
// thing. No fill and a failing network end in the same popup, while being offline has its own.
INSTANTIATE_TEST_SUITE_P(StandIns, LiveRevive,
                         ::testing::Values(LiveCase{"served", {}, nullptr},
                                           LiveCase{"offline", {.offline = true}, "PopupNoInternet"},
                                           LiveCase{"no_fill", {.adsNoFill = true}, "PopupNoAd"},
                                           LiveCase{"failing", {.adsFail = true}, "PopupNoAd"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LiveBanner, TheStandInsBannerIsAStripAlongTheBottomThatTheSafeAreaLeavesOut) {
    ScreenFixture f(0, [](GameSession::Setup& setup) {
        setup.offlineAds = false;
        setup.standIns.remoteConfigFile = UPRIGHT_SOURCE_DIR "/tests/fixtures/services/ads_on.json";
    });
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilRemoteConfigured());
    auto* ads = AdmobSdkAdsManager::Instance();
    // The strip is checked after the banner view exists, so that hiding and showing below act on a
    // real banner.
    ASSERT_TRUE(f.harness.RunUntil([&] { return ads->HasBannerView(); }, 120));
    auto strips = f.harness.GetWorld().FindComponents<MorvaneSdk::GameTool::Ads::AdBannerStrip>();
    ASSERT_EQ(strips.size(), 1u);
    auto& ui = f.harness.GetWorld().Service<engine::UiSystem>();
    // Hidden first, to have a safe area that starts at 0 to compare with. Showing the banner then
    // has to raise its lower edge to 90 and leave the upper edge at 1280, which keeps 1190 of the
    // 1280 pixels.
    ads->ShowBanner(false);
    f.harness.AdvanceSeconds(1.0);
    EXPECT_FALSE(strips[0]->IsShown());
    EXPECT_EQ(ui.SafeArea().min.y, 0.0f);
    ads->ShowBanner(true);
    f.harness.StepFrames(2);
    ASSERT_TRUE(strips[0]->IsShown());
    const auto rect = ui.ScreenRect(*strips[0]->Strip());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->min.y, 0.0f) << "on the bottom edge";
    EXPECT_EQ(rect->max.y, 90.0f) << "90 pixels high on a 720-pixel-wide screen";
    EXPECT_EQ(rect->Size().x, 720.0f);
    EXPECT_EQ(ui.SafeArea().min.y, 90.0f);
    EXPECT_EQ(ui.SafeArea().max.y, 1280.0f);
}

// A card can be in the world without an advert on it, so finding the component is not enough; null
// means that no card is showing one.
AdvertCard* CardOnShow(ScreenFixture& f) {
    for (AdvertCard* card : f.harness.GetWorld().FindComponents<AdvertCard>())
        if (card->IsShowing())
            return card;
    return nullptr;
}

// Where no network draws its advert (the window), the card shows the one on show: it counts the
// advert's seconds down and its close button closes the advert, so a revive left early pays nothing.
TEST(LiveAdvertCard, ShowsTheNetworksAdvertAndItsCloseButtonClosesIt) {
    LostLive f({});
    ASSERT_NE(f.lose, nullptr);
    EXPECT_EQ(CardOnShow(f), nullptr) << "no advert on show";
    ASSERT_TRUE(f.Press(f.lose->ReviveButton()));
    AdvertCard* card = CardOnShow(f);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(f.TextOf(*card, "Title"), "ADVERT: rewarded");
    EXPECT_EQ(f.TextOf(*card, "Countdown"), "5");
    f.harness.AdvanceSeconds(1.2);
    // 3.8 of the 5 seconds are left after 1.2 s, and the card shows 4: a second that has begun
    // still counts as a whole one.
    EXPECT_EQ(f.TextOf(*card, "Countdown"), "4");
    ASSERT_TRUE(f.Press(card->CloseButton()));
    f.harness.StepFrames(2);
    EXPECT_FALSE(f.Network().CurrentShow()) << "the close button closed the advert";
    EXPECT_EQ(CardOnShow(f), nullptr);
    EXPECT_EQ(f.game->GetGameState(), GameState::Lose) << "left before its end: no revive";

    f.harness.AdvanceSeconds(1.0);  // the next advert loads
    ASSERT_TRUE(f.Press(f.lose->ReviveButton()));
    // The same card object serves the second advert, so its countdown has to be reset and must not
    // go on from the 4 it last showed.
    ASSERT_EQ(CardOnShow(f), card);
    EXPECT_EQ(f.TextOf(*card, "Countdown"), "5") << "a new advert counts from its start";
    // Half a second more than the advert's five, with no press on the close button. This time the
    // reward is due, so the state has to come back to Play.
    f.harness.AdvanceSeconds(5.5);
    EXPECT_EQ(CardOnShow(f), nullptr) << "a played-out advert closes itself";
    EXPECT_TRUE(f.RunUntilState(GameState::Play, 120));
}

}  // namespace
