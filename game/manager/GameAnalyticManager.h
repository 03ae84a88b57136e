#pragma once

#include <string>

#include "game/manager/MediationType.h"

namespace Upright {

// The game's business events, one static operation each, sent to the analytics service, the
// attribution service or both ("both": the attribution event first, then the analytics event, each
// with the same name and no values). Level events stop at level index 100 and the counted display
// events after the 20th. Without a world there is no service to send to: nothing is sent.
class GameAnalyticManager {
  public:
    static void SendStartLevel(int levelIndex);
    static void SendWinLevel(int levelIndex);
    static void SendButtonAdInterClick();
    static void SendAdInterLoaded();
    static void SendAdInterDisplay();
    static void SendAdInterShowCount(int count);
    static void SendButtonAdRewardClick();
    static void SendAdRewardLoaded();
    static void SendAdRewardDisplay();
    // value in dollars; networdName is the network that filled the advert.
    static void SendAdRevenue(MediationType mediationType, const std::string& networdName,
                              const std::string& country, const std::string& adUnitID,
                              const std::string& adsFormat, const std::string& placement, double value);
};

}  // namespace Upright
