/*
 * Stands in for an advertising network: a request's outcome is decided when it is made, its answer
 * waits in _scheduled, and RunDue, hooked to the end of the frame, carries out what has come due.
 * The game's handlers are copied and handed to _thread through Raise, so that those jobs read none
 * of the state changed here. One full-screen advert at a time can be on show, held in _show until
 * EndShow clears it.
 */
#include "engine/platform/AdNetworkService.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ReachabilityService.h"

namespace engine {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app-open";
    }
    return "(unknown format)";
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}

void FullScreenAd::Show(RewardEarned rewardEarned) {
    _network.ShowAd(shared_from_this(), std::move(rewardEarned));
}

void BannerView::LoadAd() {
    _network.LoadBanner(shared_from_this());
}

// An advert that loaded while the strip was hidden has its impression here; one already paid for
// raises nothing again.
void BannerView::Show() {
    _visible = true;
    Impress();
}

void BannerView::Destroy() {
    _destroyed = true;
    _visible = false;
}

// A loaded advert is paid for once, the first time it is on the visible strip.
void BannerView::Impress() {
    if (!IsVisible() || !_hasAd || _impressed)
        return;
    _impressed = true;
    const AdValue value = _network.Value();
    _network.Raise([impression = events.impression, paid = events.paid, value] {
        if (impression)
            impression();
        if (paid)
            paid(value);
    });
}

// Scales 50 by the width over 320, rounds, then clamps: 360 gives 56.25 and so 56, 800 gives 125
// and so 90, 200 gives 31 and so 50.
float BannerView::HeightFor(float screenWidth) {
    return std::clamp(std::round(screenWidth * 50.0f / 320.0f), 50.0f, 90.0f);
}

AdNetworkService::AdNetworkService(World& world) : _world(world) {
    auto& queue = world.Service<MainThreadQueue>();
    _settle = queue.AddSettle([this] { _thread.WaitIdle(); });
    _hook = world.AddHook(FrameStage::EndFrame, [this] { RunDue(); });
}

// The hook and the settle step both capture this, so they go first. Among the members _thread is
// declared last and so destroyed first, which joins it while the others still exist.
AdNetworkService::~AdNetworkService() {
    _world.RemoveHook(_hook);
    _world.Service<MainThreadQueue>().RemoveSettle(_settle);
}

void AdNetworkService::Initialize(std::function<void()> completed) {
    // Even with no delay the work waits for the next RunDue, so a first call returns with
    // IsInitialized still false.
    At(0.0, [this, completed = std::move(completed)] {
        _initialized = true;
        Raise(completed);
    });
}

// Offline beats every other outcome, as a real request never leaves the device; then a request
// without a unit; then the forced failure; then the fill rate.
std::optional<AdError> AdNetworkService::LoadOutcome(const std::string& unitId) {
    // Counted before any check, so a load that fails for another reason still uses up a place in
    // the fill pattern.
    const uint64_t n = _loads++;
    if (!_world.Service<ReachabilityService>().IsReachable())
        return AdError{AdError::Network, "Network error."};
    if (unitId.empty())
        return AdError{AdError::InvalidRequest, "Invalid request: no ad unit id."};
    if (_behaviour.failLoads)
        return AdError{AdError::Internal, "Internal error."};
    const double rate = std::clamp(_behaviour.fillRate, 0.0, 1.0);
    // A load is filled when the running total, loads times rate, reaches a new whole number. At
    // 0.5, n = 0 goes from 0 to 0.5 and gets no fill, n = 1 goes from 0.5 to 1.0 and is filled; a
    // rate of 1 fills all and 0 none.
    if (std::floor(static_cast<double>(n + 1) * rate) <= std::floor(static_cast<double>(n) * rate))
        return AdError{AdError::NoFill, "No fill."};
    return std::nullopt;
}

void AdNetworkService::Load(AdFormat format, const std::string& unitId, LoadDone done) {
    _requests.push_back({Request::Kind::Load, format, unitId});
    // Settled now rather than when the answer is due, so losing the connection during the wait
    // does not change it.
    const std::optional<AdError> error = LoadOutcome(unitId);
    At(_behaviour.loadSeconds, [this, format, unitId, error, done = std::move(done)] {
        std::shared_ptr<FullScreenAd> ad;
        if (!error)
            ad = std::make_shared<FullScreenAd>(
                *this, format, unitId,
                "stand-in " + std::string(ToString(format)) + " advert " + std::to_string(_order));
        Raise([done, ad, error] {
            if (done)
                done(ad, error);
        });
    });
}

std::shared_ptr<BannerView> AdNetworkService::CreateBannerView(const std::string& unitId) {
    auto view = std::make_shared<BannerView>(*this, unitId);
    _banners.push_back(view);
    return view;
}

void AdNetworkService::LoadBanner(const std::shared_ptr<BannerView>& view) {
    _requests.push_back({Request::Kind::Load, AdFormat::Banner, view->UnitId()});
    const std::optional<AdError> error = LoadOutcome(view->UnitId());
    // Held weakly so that a waiting load does not keep the view alive; a view gone or destroyed by
    // then gets neither event.
    std::weak_ptr<BannerView> weak = view;
    At(_behaviour.loadSeconds, [this, weak, error] {
        auto view = weak.lock();
        if (!view || view->_destroyed)
            return;
        if (error) {
            Raise([failed = view->events.loadFailed, error = *error] {
                if (failed)
                    failed(error);
            });
            return;
        }
        view->_hasAd = true;
        // Each fill is a new advert with its own impression, even on a view that has been paid
        // before. A failed load leaves the earlier advert in place.
        view->_impressed = false;
        Raise([loaded = view->events.loaded, info = "stand-in banner advert " + std::to_string(_order)] {
            if (loaded)
                loaded(info);
        });
        view->Impress();
    });
}

void AdNetworkService::ShowAd(const std::shared_ptr<FullScreenAd>& ad,
                              FullScreenAd::RewardEarned rewardEarned) {
    _requests.push_back({Request::Kind::Show, ad->Format(), ad->UnitId()});
    if (!ad->CanShowAd() || _show || _behaviour.failShows) {
        // A refused advert is spent too: CanShowAd is false from here on, and another must be
        // loaded.
        ad->_used = true;
        const AdError error =
            _show ? AdError{AdError::Internal, "Another advert is on show."}
                  : AdError{AdError::Internal, "The advert could not open its full-screen content."};
        Raise([failed = ad->events.failedToOpen, error] {
            if (failed)
                failed(error);
        });
        return;
    }
    ad->_used = true;
    _show = Show{ad, std::move(rewardEarned),
                 _world.GetTime().RealTime() + std::max(0.0, _behaviour.showSeconds)};
    const AdValue value = Value();
    Raise([events = ad->events, value] {
        if (events.opened)
            events.opened();
        if (events.impression)
            events.impression();
        if (events.paid)
            events.paid(value);
    });
}

std::optional<AdNetworkService::Showing> AdNetworkService::CurrentShow() const {
    if (!_show)
        return std::nullopt;
    const double left = std::max(0.0, _show->endsAt - _world.GetTime().RealTime());
    return Showing{_show->ad->Format(), _show->ad->UnitId(), left, _show->earned};
}

void AdNetworkService::CloseShowing() {
    if (_show)
        EndShow(false);
}

void AdNetworkService::ClickShowing() {
    if (!_show)
        return;
    Raise([clicked = _show->ad->events.clicked] {
        if (clicked)
            clicked();
    });
}

// Played out: a rewarded advert pays; it closes itself unless the player is the one to close it.
void AdNetworkService::EndShow(bool played) {
    Show show = std::move(*_show);
    // Cleared before anything is raised, so the slot is free for the next advert; the local show
    // keeps this one alive meanwhile.
    _show.reset();
    if (played && show.ad->Format() == AdFormat::Rewarded && !show.earned)
        Raise([earned = show.rewardEarned] {
            if (earned)
                earned(1, "Reward");
        });
    Raise([closed = show.ad->events.closed] {
        if (closed)
            closed();
    });
}

const BannerView* AdNetworkService::VisibleBanner() const {
    // The first created view that qualifies wins. The returned pointer owns nothing, so it holds
    // only while someone else keeps the view.
    for (const auto& weak : _banners)
        if (auto view = weak.lock(); view && view->IsVisible() && view->HasAd())
            return view.get();
    return nullptr;
}

size_t AdNetworkService::Count(Request::Kind kind, AdFormat format) const {
    return static_cast<size_t>(std::count_if(_requests.begin(), _requests.end(), [&](const Request& r) {
        return r.kind == kind && r.format == format;
    }));
}

void AdNetworkService::At(double delaySeconds, std::function<void()> run) {
    _scheduled.push_back(
        {_world.GetTime().RealTime() + std::max(0.0, delaySeconds), _order++, std::move(run)});
}

// At the end of a frame, so the callbacks run on the network's thread while the main thread draws
// and waits for the next frame, the way a real network's do.
void AdNetworkService::RunDue() {
    const double now = _world.GetTime().RealTime();
    if (_show && now >= _show->endsAt) {
        if (!_behaviour.closedByPlayer) {
            EndShow(true);
        } else if (_show->ad->Format() == AdFormat::Rewarded && !_show->earned) {
            // The advert stays on show, so without this flag every later frame would pay again.
            _show->earned = true;
            Raise([earned = _show->rewardEarned] {
                if (earned)
                    earned(1, "Reward");
            });
        }
    }
    // Taken out of _scheduled before anything runs, so a run that calls At adds to a list nobody
    // is walking, and what it adds waits for a later frame.
    std::vector<Scheduled> due;
    auto split = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                       [now](const Scheduled& s) { return s.dueAt > now; });
    std::move(split, _scheduled.end(), std::back_inserter(due));
    _scheduled.erase(split, _scheduled.end());
    // Equal times fall back to the order of the calls: of two answers due at 2.0 with orders 7 and
    // 4, 4 runs first.
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (Scheduled& s : due)
        s.run();
}

}  // namespace engine
