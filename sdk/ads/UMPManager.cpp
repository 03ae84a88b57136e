/*
 * Walks the consent steps in order: InitUMP stores the callbacks and Init asks for the update;
 * OnConsentInfoUpdated pauses and asks for the form, or finishes on an error; OnFormDismissed
 * resumes, then finishes if the form failed or adverts may be requested. The callbacks are kept in
 * members, so a second InitUMP replaces those of the first.
 */
#include "sdk/ads/UMPManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace MorvaneSdk::GameTool::Ads {

void UMPManager::Describe(engine::TypeBuilder<UMPManager>& t) {
    t.Field("_isDontDestroyAndLoad", &UMPManager::_isDontDestroyAndLoad);
    t.Field("_isDebug", &UMPManager::_isDebug);
    t.Field("_testDeviceIds", &UMPManager::_testDeviceIds);
}

engine::ConsentService& UMPManager::Sdk() const {
    return GetWorld().Service<engine::ConsentService>();
}

// Empty actions are skipped, so a caller may leave out any of the three.
void UMPManager::Run(const Action& action) {
    if (action)
        action();
}

void UMPManager::InitUMP(Action callback, Action pause, Action resume) {
    _callback = std::move(callback);
    _pausecallback = std::move(pause);
    _resumecallback = std::move(resume);
    Init();
}

void UMPManager::Init() {
    engine::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = true;
    if (_isDebug)
        request.DebugSettings =
            engine::ConsentDebugSettings{engine::ConsentDebugGeography::EEA, _testDeviceIds};
    // The answer may come after this manager is gone (the scene it lived in was unloaded).
    engine::Handle<UMPManager> self(this);
    Sdk().Update(request, [self](std::optional<engine::ConsentError> error) {
        if (UMPManager* manager = self.Get())
            manager->OnConsentInfoUpdated(std::move(error));
    });
}

void UMPManager::OnConsentInfoUpdated(std::optional<engine::ConsentError> error) {
    if (error) {
        engine::Log::Warning("Consent Failed:" + error->Message);
        // The pause has not run yet, so there is nothing to resume on this path.
        Run(_callback);
        return;
    }
    // Paired with the resume that opens OnFormDismissed; it runs even when no form turns out to be
    // required.
    Run(_pausecallback);
    engine::Handle<UMPManager> self(this);
    Sdk().LoadAndShowConsentFormIfRequired([self](std::optional<engine::ConsentError> formError) {
        if (UMPManager* manager = self.Get())
            manager->OnFormDismissed(std::move(formError));
    });
}

void UMPManager::OnFormDismissed(std::optional<engine::ConsentError> error) {
    // Runs before the outcome is looked at, so the finish callback comes after the resume.
    Run(_resumecallback);
    if (error) {
        engine::Log::Warning("LoadAndShow Consent FormIfRequired Failed:" + error->Message);
        Run(_callback);
        return;
    }
    if (Sdk().CanRequestAds()) {
        engine::Log::Info("CanRequestAds");
        Run(_callback);
    }
}

}  // namespace MorvaneSdk::GameTool::Ads
