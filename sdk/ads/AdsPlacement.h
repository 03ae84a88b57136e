#pragma once

namespace MorvaneSdk::GameTool::Ads {

// The placement names passed with each advert request. They travel with the advert into the
// ad-revenue analytics event and into nothing else.
struct AdsPlacement {
    // Rewarded.
    static constexpr const char* WinRewardX2 = "win_reward_x2";
    static constexpr const char* Revive = "revive";
    static constexpr const char* RewardSkin = "reward_skin";
    static constexpr const char* SkinReward = "skin_reward";
    static constexpr const char* TrailSelected = "trail_seledted";
    static constexpr const char* BuyCoin = "buy_coin";
    // Interstitial.
    static constexpr const char* WinUI = "win_ui";
    static constexpr const char* LoseUI = "lose_ui";
    static constexpr const char* Foreground = "foreground";
    // The fixed placements of the banner and the app-open advert in revenue events.
    static constexpr const char* Banner = "Banner";
    static constexpr const char* AppOpen = "AOA";
};

}  // namespace MorvaneSdk::GameTool::Ads
