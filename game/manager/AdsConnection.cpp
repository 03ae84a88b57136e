/*
 * Fills a link object with callbacks into the game's managers and installs it for the advert
 * toolkit. Remote values are pulled through a function when the toolkit asks, while advert events
 * are pushed to the analytics functions.
 */
#include "game/manager/AdsConnection.h"

#include "game/manager/FirebaseManager.h"
#include "game/manager/GameAnalyticManager.h"
#include "game/manager/MediationType.h"
#include "sdk/ads/AdsGameLink.h"

namespace Upright {

using MorvaneSdk::GameTool::Ads::AdsGameLink;

void ConnectAdsToGame() {
    AdsGameLink link;
    link.remoteValues = [] {
        AdsGameLink::RemoteValues values;
        // The manager is looked up on each call, not when the link is built, so it may come into
        // being later. Until it exists, the defaults of RemoteValues are returned.
        if (const FirebaseManager* remote = FirebaseManager::Instance()) {
            values.hien_qc = remote->hien_qc;
            values.test_ads = remote->test_ads;
            values.ads_interval = remote->ads_interval;
            values.show_open_ads = remote->show_open_ads;
            values.resume_ads = remote->resume_ads;
        }
        return values;
    };
    // Wrapped in a lambda because the analytics function also takes the mediation type, network
    // name and country, which are fixed here.
    link.sendAdRevenue = [](const std::string& adUnitID, const std::string& adType,
                            const std::string& placement, double revenue) {
        GameAnalyticManager::SendAdRevenue(MediationType::Admob, "Admob", "US", adUnitID, adType, placement,
                                           revenue);
    };
    link.sendAdInterLoaded = &GameAnalyticManager::SendAdInterLoaded;
    link.sendAdInterDisplay = &GameAnalyticManager::SendAdInterDisplay;
    link.sendAdInterShowCount = &GameAnalyticManager::SendAdInterShowCount;
    link.sendAdRewardLoaded = &GameAnalyticManager::SendAdRewardLoaded;
    link.sendAdRewardDisplay = &GameAnalyticManager::SendAdRewardDisplay;
    AdsGameLink::Install(link);
}

}  // namespace Upright
