#pragma once

#include <cstdint>

#include "engine/assets/TypeBuilder.h"
#include "sdk/core/Singleton.h"

namespace Upright {

// The remotely tuned values. At creation they come from the settings store when a fetch has stored
// them once, else from the built-in defaults; the fetch itself comes with the services module.
class FirebaseManager : public MorvaneSdk::Core::Singleton<FirebaseManager> {
  public:
    static void Describe(engine::TypeBuilder<FirebaseManager>& t) {
        t.Field("_isDontDestroyAndLoad", &FirebaseManager::_isDontDestroyAndLoad);
    }

    int32_t ads_interval = 30;
    bool resume_ads = false;
    bool rating_popup = true;
    bool show_open_ads = true;
    bool show_open_ads_first_open = true;
    bool hien_qc = false;
    bool test_ads = false;

  protected:
    void OnCreate() override;
};

}  // namespace Upright
