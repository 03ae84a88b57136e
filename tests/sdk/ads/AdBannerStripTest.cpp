#include "sdk/ads/AdBannerStrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/platform/AdNetworkService.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::AdFormat;

// The strip is drawn while the network's banner is visible, except under a full-screen advert, which
// covers it as it covers the game; the layout keeps the banner's room all the while.
TEST(AdBannerStrip, AFullScreenAdvertCoversTheBannerWhichKeepsItsRoom) {
    engine::World world;
    auto& ui = world.Service<engine::UiSystem>();
    ui.SetScreenSize(engine::Vec2(720.0f, 1280.0f));
    auto& network = world.Service<engine::AdNetworkService>();
    network.Behaviour().loadSeconds = 0.1;
    auto& strip =
        world.CreateObject("AdBannerStrip").AddComponent<MorvaneSdk::GameTool::Ads::AdBannerStrip>();
    const auto banner = network.CreateBannerView("banner unit");
    banner->LoadAd();
    std::shared_ptr<engine::FullScreenAd> interstitial;
    network.Load(AdFormat::Interstitial, "interstitial unit",
                 [&](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError>) {
                     interstitial = ad;  // only kept: the test reads it after the network's thread is idle
                 });
    for (int frame = 0; frame < 30; ++frame)
        world.Step(1.0 / 60.0);
    network.WaitForCallbacks();
    ASSERT_TRUE(strip.IsShown());
    ASSERT_NE(interstitial, nullptr);

    interstitial->Show();
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(strip.IsShown()) << "under the advert";
    EXPECT_EQ(ui.SafeArea().min.y, 90.0f) << "the banner's room stays";

    network.CloseShowing();
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(strip.IsShown());
    EXPECT_EQ(ui.SafeArea().min.y, 90.0f);
}

}  // namespace
