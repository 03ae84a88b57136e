/*
 * Loads the remotely tuned values in a chain of asynchronous steps: check dependencies, set
 * defaults, fetch, activate, then copy the values into the fields and the settings store. Each
 * step starts the next from its callback, so Init is the entry point and the order is fixed. The
 * failure branches end in Complete(false), which still runs the caller's callback. Fields filled
 * at creation double as the defaults handed to the service.
 */
#include "game/manager/FirebaseManager.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/manager/GameSetting.h"

namespace Upright {
namespace {

std::string ToString(engine::RemoteConfigService::FetchStatus status) {
    switch (status) {
        case engine::RemoteConfigService::FetchStatus::Success:
            return "Success";
        case engine::RemoteConfigService::FetchStatus::Failure:
            return "Failure";
        case engine::RemoteConfigService::FetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the named enumerators.
    return "Unknown";
}

}  // namespace

void FirebaseManager::OnCreate() {
    Singleton::OnCreate();
    // The flag is set by LoadDataFirebase, so before the first successful load the store is not
    // consulted and ads_interval, for example, stays 30.
    if (!GameSetting::Firebase_Config_Create())
        return;  // keep the built-in defaults
    ads_interval = GameSetting::AdsInterval();
    resume_ads = GameSetting::ResumeAds();
    rating_popup = GameSetting::RatingPopup();
    show_open_ads = GameSetting::ShowOpenAds();
    show_open_ads_first_open = GameSetting::ShowOpenAdsFirstOpen();
    hien_qc = GameSetting::HienQc();
    test_ads = GameSetting::TestAds();
}

void FirebaseManager::Init(Action completed) {
    _initCompleted = std::move(completed);
    // The callback holds a handle instead of this, and tests it before use, because the object can
    // be destroyed while the request is pending. The later steps follow the same pattern.
    Sdk().CheckAndFixDependencies([self = Self()](int status) {
        if (!self)
            return;
        if (status == engine::RemoteConfigService::kDependenciesAvailable) {
            self->SetRemoteConfigDefault();
            return;
        }
        engine::Log::Error("Could not resolve all remote configuration dependencies: " +
                           std::to_string(status));
        // The chain stops here, but completion is still signalled so that a caller waiting on Init
        // can go on.
        self->Complete(false);
    });
}

// The defaults are the values of the last successful fetch (or the built-in ones), so a key the
// service lacks keeps what was stored last.
void FirebaseManager::SetRemoteConfigDefault() {
    // The interval is widened to 64 bits explicitly, the width in which LoadDataFirebase reads it
    // back through GetLong. The keys must match the ones used there.
    Sdk().SetDefaults({{"ads_interval", int64_t{ads_interval}},
                       {"resume_ads", resume_ads},
                       {"rating_popup", rating_popup},
                       {"show_open_ads", show_open_ads},
                       {"show_open_ads_first_open", show_open_ads_first_open},
                       {"hien_qc", hien_qc},
                       {"test_ads", test_ads}},
                      [self = Self()] {
                          if (self)
                              self->FetchDataAsync();
                      });
}

void FirebaseManager::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    Sdk().Fetch(0.0, [self = Self()](bool completed) {
        if (self)
            self->FetchComplete(completed);
    });
}

void FirebaseManager::FetchComplete(bool taskCompleted) {
    // Two different failures are told apart: a fetch that did not run to its end, and one that
    // ended with a status other than Success. Both leave the fields and the store as they were.
    if (!taskCompleted) {
        engine::Log::Error("Retrieval hasn't finished.");
        Complete(false);
        return;
    }
    const auto info = Sdk().Info();
    if (info.lastFetchStatus != engine::RemoteConfigService::FetchStatus::Success) {
        engine::Log::Error(engine::CompositeFormat::Apply("{0} was unsuccessful\n{1}: {2}", "FetchComplete",
                                                          "LastFetchStatus", ToString(info.lastFetchStatus)));
        Complete(false);
        return;
    }
    // The fetch time is copied into the callback because info is a local that is gone when the
    // answer arrives. The activation's own bool result is not used.
    Sdk().Activate([self = Self(), fetchTime = info.lastFetchTime](bool) {
        if (!self)
            return;
        self->Complete(true);
        self->LoadDataFirebase();
        engine::Log::Info("Remote data loaded and ready for use. Last fetch time " + fetchTime + ".");
    });
}

void FirebaseManager::LoadDataFirebase() {
    const engine::RemoteConfigService& sdk = Sdk();
    // Keeps the low 32 bits and reinterprets them as signed: 30 stays 30, 4294967326 (2^32 + 30)
    // also becomes 30, and 4294967295 becomes -1.
    ads_interval = static_cast<int32_t>(static_cast<uint32_t>(sdk.GetLong("ads_interval") & 0xffffffff));
    resume_ads = sdk.GetBool("resume_ads");
    rating_popup = sdk.GetBool("rating_popup");
    show_open_ads = sdk.GetBool("show_open_ads");
    show_open_ads_first_open = sdk.GetBool("show_open_ads_first_open");
    hien_qc = sdk.GetBool("hien_qc");
    test_ads = sdk.GetBool("test_ads");

    // From now on OnCreate takes the values from the store, so each field it reads there has to be
    // written below as well.
    GameSetting::SetFirebase_Config_Create(true);
    GameSetting::SetAdsInterval(ads_interval);
    GameSetting::SetResumeAds(resume_ads);
    GameSetting::SetRatingPopup(rating_popup);
    GameSetting::SetShowOpenAds(show_open_ads);
    GameSetting::SetShowOpenAdsFirstOpen(show_open_ads_first_open);
    GameSetting::SetHienQc(hien_qc);
    GameSetting::SetTestAds(test_ads);
}

void FirebaseManager::Complete(bool ready) {
    // Both flags are set before the callback runs, so it can already query the outcome. An empty
    // callback is allowed; calling an empty std::function would throw.
    _isInitCompleted = true;
    _isFirebaseReady = ready;
    if (_initCompleted)
        _initCompleted();
}

// The answers come on later frames; the manager may be gone by then.
engine::Handle<FirebaseManager> FirebaseManager::Self() {
    return engine::Handle<FirebaseManager>(this);
}

engine::RemoteConfigService& FirebaseManager::Sdk() const {
    return GetWorld().Service<engine::RemoteConfigService>();
}

}  // namespace Upright
