#pragma once

namespace Upright {

// The game's business events, one static operation each. "Both" below means the attribution event
// first, then the analytics event of the same name.
class GameAnalyticManager {
  public:
    // "start_level_{n}" with n the level shown to the player (index + 1); levels from 100 on are not
    // reported.
    static void SendStartLevel(int levelIndex);
    // "win_level_{n}" (below index 100) and, below index 20, the attribution event
    // "completed_level_{n}"; n is index + 1.
    static void SendWinLevel(int levelIndex);
    // Both: "af_inters_ad_eligible", when an interstitial is due.
    static void SendButtonAdInterClick();
    // Both: "af_rewarded_ad_eligible", just before a rewarded advert is asked for.
    static void SendButtonAdRewardClick();
};

}  // namespace Upright
