#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/core/Singleton.h"

namespace engine {
class VibrationService;
}

namespace Upright {

// The game's haptics: one instance for the whole run, holding the player's vibration switch as last
// read from the settings. Every kind of vibration is played only while the switch is on; the main
// screen's switch stores the new value in the settings and then calls UpdateVibrateSetting.
//
// Content fields: _isDontDestroyAndLoad.
class VibrationManager : public MorvaneSdk::Core::Singleton<VibrationManager> {
  public:
    static void Describe(engine::TypeBuilder<VibrationManager>& t);

    // Reads the switch (GameSetting::AlarmOn) again.
    void UpdateVibrateSetting();
    bool IsVibrateEnable() const { return _isVibrateEnable; }

    // The device's default vibration: a won level.
    void PlayVibrate();
    // 100 ms: a lost level.
    void PlayVibratePeek();
    // 50 ms: a landing.
    void PlayVibratePop();

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    engine::VibrationService& Service() const;

    bool _isVibrateEnable = false;
};

}  // namespace Upright
