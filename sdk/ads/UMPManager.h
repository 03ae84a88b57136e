#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/platform/ConsentService.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::GameTool::Ads {

// Brings the user's advertising consent up to date before adverts start: asks the consent SDK to
// update its information and, where a form is required, to show it, with the game paused around the
// form step. The finish callback runs once adverts may be requested, and also when the update or the
// form fails, so that an error never holds the start-up; when the form ends without an error but
// adverts still may not be requested, it does not run and the caller's own time-out goes on.
//
// Every path through the form step runs the resume callback exactly once: the game clock is never
// left stopped. Answers arrive on the main thread.
//
// Content fields: _isDontDestroyAndLoad, _isDebug [false], _testDeviceIds (list of strings).
class UMPManager : public Core::Singleton<UMPManager> {
  public:
    using Action = std::function<void()>;

    static void Describe(engine::TypeBuilder<UMPManager>& t);

    void InitUMP(Action callback, Action pause, Action resume);
    void Init();
    void OnConsentInfoUpdated(std::optional<engine::ConsentError> error);

  private:
    engine::ConsentService& Sdk() const;
    void OnFormDismissed(std::optional<engine::ConsentError> error);
    static void Run(const Action& action);

    bool _isDebug = false;
    std::vector<std::string> _testDeviceIds;
    Action _callback;
    Action _pausecallback;
    Action _resumecallback;
};

// The permission request of platforms that ask for tracking before adverts; this one asks nothing.
class AttPermissionRequest : public engine::Component {};

}  // namespace MorvaneSdk::GameTool::Ads
