#pragma once

#include <cstdint>
#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/platform/RemoteConfigService.h"
#include "sdk/core/Singleton.h"

namespace Upright {

// The remotely tuned values. At creation they come from the settings store when a fetch has stored
// them once, else from the built-in defaults. Init fetches fresh ones from the remote-configuration
// service, activates them and stores them for the next launch; a failed start-up is logged and
// still completes, leaving IsLoadAllRemoteData false so that nobody hands the values on in this run.
// Every step's answer arrives on the main thread at the start of a frame.
//
// Content fields: _isDontDestroyAndLoad.
class FirebaseManager : public MorvaneSdk::Core::Singleton<FirebaseManager> {
  public:
    using Action = std::function<void()>;

    static void Describe(engine::TypeBuilder<FirebaseManager>& t) {
        t.Field("_isDontDestroyAndLoad", &FirebaseManager::_isDontDestroyAndLoad);
    }

    void Init(Action completed);
    bool IsFirebaseInitCompleted() const { return _isInitCompleted; }
    bool IsLoadAllRemoteData() const { return _isFirebaseReady; }

    void SetRemoteConfigDefault();
    void FetchDataAsync();
    // taskCompleted: the fetch ran to its end (successfully or not).
    void FetchComplete(bool taskCompleted);
    void LoadDataFirebase();

    int32_t ads_interval = 30;
    bool resume_ads = false;
    bool rating_popup = true;
    bool show_open_ads = true;
    bool show_open_ads_first_open = true;
    bool hien_qc = false;
    bool test_ads = false;

  protected:
    void OnCreate() override;

  private:
    engine::RemoteConfigService& Sdk() const;
    engine::Handle<FirebaseManager> Self();
    void Complete(bool ready);

    bool _isInitCompleted = false;
    bool _isFirebaseReady = false;
    Action _initCompleted;
};

}  // namespace Upright
