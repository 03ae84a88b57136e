/*
 * Checks the two advert popups and the rating popup: what they say, how they close, and when a
 * rating leads out to the store. The fixture swaps the URL opener's launcher for one that records
 * its arguments, so a test can tell whether a page was opened without leaving the program. Popups
 * are shown through the UI manager once the start screen is up, then tapped like any other screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "game/manager/GameSetting.h"
#include "game/ui/PopupNoAdsUI.h"
#include "game/ui/PopupRateFiveStarUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using MorvaneSdk::UI::UITypeName;
using Upright::GameSetting;
using Upright::PopupNoAdsUI;
using Upright::PopupRateFiveStarUI;

struct Popups : Upright::Testing::ScreenFixture {
    Popups() {
        // Returning true reports a successful launch to the opener. The lambda keeps this
        // fixture's address, so the fixture must outlive any call to the launcher.
        GetOpener().SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    engine::UrlOpener& GetOpener() { return harness.GetWorld().Service<engine::UrlOpener>(); }
    // Reads the five stars from left to right. The element names count from 1, so Star1 ends up at
    // index 0 of the result.
    std::vector<bool> LitStars(const PopupRateFiveStarUI& popup) {
        std::vector<bool> lit;
        for (int i = 1; i <= 5; ++i)
            lit.push_back(Find(*Element(popup, "Star" + std::to_string(i)), "Lit")->ActiveSelf());
        return lit;
    }
    std::vector<std::vector<std::string>> launched;
};

TEST(Popups, EachAdvertPopupSaysItsOwnMessageAndItsCloseButtonClosesIt) {
    struct Case {
        UITypeName id;
        const char* title;
    };
    for (Case c : {Case{UITypeName::PopupNoAd, "NO VIDEO"}, Case{UITypeName::PopupNoInternet, "NO INTERNET"}}) {
        Popups f;
        ASSERT_TRUE(f.RunUntilStartScreen());
        // Counted by the close callback, so the test sees that closing reports exactly once and
        // that the tap on the message reports nothing.
        int closed = 0;
        auto* popup = f.Show<PopupNoAdsUI>(c.id, [&] { ++closed; });
        ASSERT_NE(popup, nullptr) << ToString(c.id);
        f.harness.StepFrames(1);
        EXPECT_TRUE(popup->Owner().ActiveInHierarchy());
        EXPECT_EQ(f.TextOf(*popup, "Title"), c.title);

        ASSERT_TRUE(f.TapOn(*popup, "Message"));
        EXPECT_TRUE(popup->Owner().ActiveInHierarchy()) << "a tap on the message leaves it up";
        ASSERT_TRUE(f.TapOn(*popup, "BtnClose"));
        EXPECT_FALSE(popup->Owner().ActiveInHierarchy()) << ToString(c.id);
        EXPECT_EQ(closed, 1);
        // The same pointer means that the manager brings back the existing popup instead of
        // building a second one.
        EXPECT_EQ(f.Show<PopupNoAdsUI>(c.id), popup) << "shown again, the same popup";
    }
}

TEST(Popups, TheTwoAdvertPopupsAreDifferentScreens) {
    Popups f;
    ASSERT_TRUE(f.RunUntilStartScreen());
    auto* noAd = f.Show<PopupNoAdsUI>(UITypeName::PopupNoAd);
    auto* offline = f.Show<PopupNoAdsUI>(UITypeName::PopupNoInternet);
    ASSERT_NE(noAd, nullptr);
    ASSERT_NE(offline, nullptr);
    EXPECT_NE(noAd, offline);
    EXPECT_NE(f.TextOf(*noAd, "Message"), f.TextOf(*offline, "Message"));
}

TEST(Popups, TheRatingPopupAlwaysOpensAtFiveStarsAndAStarLightsItAndThoseBeforeIt) {
    Popups f;
    ASSERT_TRUE(f.RunUntilStartScreen());
    auto* popup = f.Show<PopupRateFiveStarUI>(UITypeName::PopupRate);
    ASSERT_NE(popup, nullptr);
    f.harness.StepFrames(1);
    EXPECT_EQ(f.LitStars(*popup), (std::vector<bool>{true, true, true, true, true}));

    // IndexStar counts from 0: a tap on Star2 gives index 1 and lights indices 0 and 1.
    ASSERT_TRUE(f.TapOn(*popup, "Star2"));
    EXPECT_EQ(popup->IndexStar(), 1);
    EXPECT_EQ(f.LitStars(*popup), (std::vector<bool>{true, true, false, false, false}));
    // Going down from two stars to one shows that a tap also puts out the stars after the chosen
    // one.
    ASSERT_TRUE(f.TapOn(*popup, "Star1"));
    EXPECT_EQ(f.LitStars(*popup), (std::vector<bool>{true, false, false, false, false}));

    ASSERT_TRUE(f.TapOn(*popup, "BtnClose"));
    EXPECT_FALSE(popup->Owner().ActiveInHierarchy());
    EXPECT_FALSE(GameSetting::RateCompleted());
    EXPECT_TRUE(f.launched.empty());

    // The popup was closed with one star chosen, so five lit stars here come from the show and not
    // from a remembered choice.
    ASSERT_EQ(f.Show<PopupRateFiveStarUI>(UITypeName::PopupRate), popup);
    EXPECT_EQ(popup->IndexStar(), 4) << "whatever was chosen last time";
    EXPECT_EQ(f.LitStars(*popup), (std::vector<bool>{true, true, true, true, true}));
}

TEST(Popups, OnlyFiveStarsLeadToTheStorePageAndMarkTheRatingDone) {
    // A new fixture for each rating keeps the recorded launches and the popup's choice of one
    // round out of the next.
    for (int stars = 1; stars <= 5; ++stars) {
        Popups f;
        ASSERT_TRUE(f.RunUntilStartScreen());
        auto* popup = f.Show<PopupRateFiveStarUI>(UITypeName::PopupRate);
        ASSERT_NE(popup, nullptr);
        f.harness.StepFrames(1);
        ASSERT_TRUE(f.TapOn(*popup, "Star" + std::to_string(stars)));
        ASSERT_TRUE(f.TapOn(*popup, "BtnRate"));

        EXPECT_FALSE(popup->Owner().ActiveInHierarchy()) << stars << " stars: rate closes it";
        // RateCompleted is compared in both directions: false for 1 to 4 stars, true for 5.
        EXPECT_EQ(GameSetting::RateCompleted(), stars == 5) << stars << " stars";
        if (stars == 5) {
            ASSERT_EQ(f.launched.size(), 1u);
            // The opener passes an argument list to the launcher, and the address is its last
            // entry.
            EXPECT_EQ(f.launched[0].back(), "market://details?id=com.morvane.upright");
        } else {
            EXPECT_TRUE(f.launched.empty()) << stars << " stars";
        }
    }
}

TEST(Popups, ARatingPatternOtherThanTheStorePageIsNeverOpened) {
    Popups f;
    ASSERT_TRUE(f.RunUntilStartScreen());
    auto* popup = f.Show<PopupRateFiveStarUI>(UITypeName::PopupRate);
    ASSERT_NE(popup, nullptr);
    // The pattern is replaced while the popup keeps its opening choice of five stars, the one
    // rating that would otherwise launch a page.
    popup->UrlMarket = "https://example.org/?id={0}";
    const size_t warningsBefore = f.log.Count(engine::LogLevel::Warning);
    // Calls the handler directly. The refusal must still close the popup and log exactly one
    // warning.
    popup->BtnRate_Click();
    EXPECT_TRUE(f.launched.empty());
    EXPECT_FALSE(popup->Owner().ActiveInHierarchy());
    EXPECT_EQ(f.log.Count(engine::LogLevel::Warning), warningsBefore + 1);
}

}  // namespace
