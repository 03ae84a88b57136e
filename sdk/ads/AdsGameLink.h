#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace MorvaneSdk::GameTool::Ads {

// What the advert managers need from the game above the toolkit: its remote values and its
// analytics events. The game installs its functions once at start-up; until then nothing is sent
// and the remote values are the defaults (ads off).
struct AdsGameLink {
    struct RemoteValues {
        bool hien_qc = false;  // the global ads switch
        bool test_ads = false;
        int64_t ads_interval = 30;
        bool show_open_ads = false;
        bool resume_ads = false;
    };

    RemoteValues (*remoteValues)() = nullptr;
    void (*sendAdRevenue)(const std::string& adUnitID, const std::string& adType,
                          const std::string& placement, double revenue) = nullptr;
    void (*sendAdInterLoaded)() = nullptr;
    void (*sendAdInterDisplay)() = nullptr;
    void (*sendAdInterShowCount)(int count) = nullptr;
    void (*sendAdRewardLoaded)() = nullptr;
    void (*sendAdRewardDisplay)() = nullptr;

    static void Install(const AdsGameLink& link) { Slot() = link; }
    static const AdsGameLink& Installed() { return Slot(); }

    RemoteValues Remote() const { return remoteValues ? remoteValues() : RemoteValues{}; }
    // Sends one event when the game has installed it.
    template <class Event, class... Args>
    static void Send(Event* event, Args&&... args) {
        if (event)
            event(std::forward<Args>(args)...);
    }

  private:
    static AdsGameLink& Slot() {
        static AdsGameLink installed;
        return installed;
    }
};

}  // namespace MorvaneSdk::GameTool::Ads
