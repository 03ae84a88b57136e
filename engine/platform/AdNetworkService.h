#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/CallbackThread.h"

namespace engine {

class MainThreadQueue;

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded, AppOpen };
const char* ToString(AdFormat format);

// Why a load or a show failed, as an advertising network words it.
struct AdError {
    enum Code : int { Internal = 0, InvalidRequest = 1, Network = 2, NoFill = 3 };
    int code = Internal;
    std::string message;

    std::string ToString() const;  // "Code: 3, Message: No fill."
};

// What one impression earned, in micro-units of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

// How the stand-in network behaves; tests and the command-line options set it.
struct AdNetworkBehaviour {
    // The share of loads answered with an advert, spread evenly over the loads (0.5: every second
    // one), so a run is the same every time.
    double fillRate = 1.0;
    // Real seconds from a load request to its answer.
    double loadSeconds = 0.5;
    bool failLoads = false;  // every load fails with an internal error
    bool failShows = false;  // every full-screen advert fails to open
    // How long a full-screen advert plays; a rewarded one pays when this has run out.
    double showSeconds = 5.0;
    // Whether the player closes full-screen adverts (a window with the advert card); otherwise an
    // advert closes itself when it has played.
    bool closedByPlayer = false;
    int64_t paidMicros = 1500;
};

// The test-device, audience and rating settings a game hands the network before it initialises.
struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    std::string maxAdContentRating;  // "G" for general audiences
};

// Events of one advert or banner view. They are raised on the network's own thread, as a real
// network does: a handler must hand its work to the main thread (MainThreadQueue) before it touches
// game state. Set them on the main thread, before the advert is shown or the banner loaded.
struct AdEvents {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToOpen;
    // Banner views only: each load's answer.
    std::function<void(const std::string& responseInfo)> loaded;
    std::function<void(const AdError&)> loadFailed;
};

class AdNetworkService;

// A full-screen advert a load handed out (interstitial, rewarded or app-open). It shows once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    using RewardEarned = std::function<void(int amount, const std::string& type)>;

    FullScreenAd(AdNetworkService& network, AdFormat format, std::string unitId, std::string responseInfo)
        : _network(network),
          _format(format),
          _unitId(std::move(unitId)),
          _responseInfo(std::move(responseInfo)) {}

    AdFormat Format() const { return _format; }
    const std::string& UnitId() const { return _unitId; }
    const std::string& ResponseInfo() const { return _responseInfo; }
    bool CanShowAd() const { return !_used; }
    // rewardEarned (rewarded adverts) is raised on the network's thread when the advert has played.
    void Show(RewardEarned rewardEarned = {});
    void Destroy() { _used = true; }

    AdEvents events;

  private:
    friend class AdNetworkService;
    AdNetworkService& _network;
    AdFormat _format;
    std::string _unitId;
    std::string _responseInfo;
    bool _used = false;
};

// The banner strip along the bottom edge.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(AdNetworkService& network, std::string unitId)
        : _network(network), _unitId(std::move(unitId)) {}

    const std::string& UnitId() const { return _unitId; }
    void LoadAd();
    void Show();
    void Hide() { _visible = false; }
    void Destroy();
    bool IsVisible() const { return _visible && !_destroyed; }
    // A loaded advert is on the strip (visible or not).
    bool HasAd() const { return _hasAd && !_destroyed; }
    // The strip's height in pixels for a screen of this width: the adaptive banner size of a phone
    // in portrait, 50 points on a 320-point-wide screen, grown with the width and capped at 90.
    static float HeightFor(float screenWidth);

    AdEvents events;

  private:
    friend class AdNetworkService;
    void Impress();

    AdNetworkService& _network;
    std::string _unitId;
    bool _visible = true;  // a new view shows what it loads
    bool _hasAd = false;
    bool _impressed = false;  // the loaded advert has been seen and paid for
    bool _destroyed = false;
};

// The advertising network as the game sees it, reached as world.Service<AdNetworkService>(). A
// desktop has none: this stand-in hands out adverts after a latency, fails as the behaviour says, and
// answers NoFill-free network errors while the ReachabilityService says the device is offline. Its
// callbacks run on a thread of its own; a fixed-clock run stays deterministic because the answers
// handed to that thread in one frame are waited for before the next frame delivers the main thread's
// queue.
class AdNetworkService : public WorldService {
  public:
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    struct Request {
        enum class Kind { Load, Show } kind;
        AdFormat format;
        std::string unitId;
    };
    // The full-screen advert on show, for the advert card of a window and for tests.
    struct Showing {
        AdFormat format;
        std::string unitId;
        double secondsLeft;  // until it has played (and a rewarded one pays)
        bool rewardEarned;
    };

    explicit AdNetworkService(World& world);
    ~AdNetworkService() override;

    AdNetworkBehaviour& Behaviour() { return _behaviour; }

    void SetRequestConfiguration(AdRequestConfiguration configuration) {
        _configuration = std::move(configuration);
    }
    const AdRequestConfiguration& RequestConfiguration() const { return _configuration; }
    // completed runs on the network's thread once the network is ready.
    void Initialize(std::function<void()> completed);
    bool IsInitialized() const { return _initialized; }

    // done runs on the network's thread after the load latency with an advert or an error.
    void Load(AdFormat format, const std::string& unitId, LoadDone done);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId);

    std::optional<Showing> CurrentShow() const;
    // The player closes the advert on show; a rewarded one closed before it has played pays nothing.
    void CloseShowing();
    // The player clicks the advert on show (it would open the advertiser's page).
    void ClickShowing();
    // The banner on the strip, if one is loaded and visible.
    const BannerView* VisibleBanner() const;

    const std::vector<Request>& Requests() const { return _requests; }
    size_t Count(Request::Kind kind, AdFormat format) const;
    // Until every callback handed to the network's thread so far has run (for tests: a caller's
    // handlers must have queued their work, not done it).
    void WaitForCallbacks() { _thread.WaitIdle(); }
    // The thread the callbacks run on.
    std::thread::id CallbackThreadId() const { return _thread.Id(); }

  private:
    friend class FullScreenAd;
    friend class BannerView;
    struct Scheduled {
        double dueAt;
        uint64_t order;
        std::function<void()> run;  // main thread: updates the stand-in, hands callbacks to the thread
    };
    struct Show {
        std::shared_ptr<FullScreenAd> ad;
        FullScreenAd::RewardEarned rewardEarned;
        double endsAt;
        bool earned = false;
    };

    void ShowAd(const std::shared_ptr<FullScreenAd>& ad, FullScreenAd::RewardEarned rewardEarned);
    void LoadBanner(const std::shared_ptr<BannerView>& view);
    std::optional<AdError> LoadOutcome(const std::string& unitId);
    void At(double delaySeconds, std::function<void()> run);
    void Raise(std::function<void()> callback) { _thread.Run(std::move(callback)); }
    void RunDue();
    void EndShow(bool rewardEarned);
    AdValue Value() const { return {_behaviour.paidMicros, "USD"}; }

    World& _world;
    AdNetworkBehaviour _behaviour;
    AdRequestConfiguration _configuration;
    bool _initialized = false;
    uint64_t _loads = 0;
    uint64_t _order = 0;
    std::vector<Scheduled> _scheduled;
    std::vector<Request> _requests;
    std::optional<Show> _show;
    std::vector<std::weak_ptr<BannerView>> _banners;
    World::HookId _hook = 0;
    size_t _settle = 0;
    CallbackThread _thread;
};

}  // namespace engine
