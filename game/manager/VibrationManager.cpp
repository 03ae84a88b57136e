/*
 * Gates three kinds of vibration behind a cached copy of the settings switch. The copy is read at
 * creation and the device service is initialised at start. A changed setting has no effect on the
 * play calls until UpdateVibrateSetting runs again, because they test the copy and not the
 * setting.
 */
#include "game/manager/VibrationManager.h"

#include "engine/platform/VibrationService.h"
#include "game/manager/GameSetting.h"

namespace Upright {

void VibrationManager::Describe(engine::TypeBuilder<VibrationManager>& t) {
    t.Field("_isDontDestroyAndLoad", &VibrationManager::_isDontDestroyAndLoad);
}

void VibrationManager::OnCreate() {
    Singleton<VibrationManager>::OnCreate();
    UpdateVibrateSetting();
}

void VibrationManager::OnStart() {
    Service().Initialize();
}

void VibrationManager::UpdateVibrateSetting() {
    _isVibrateEnable = GameSetting::AlarmOn();
}

void VibrationManager::PlayVibrate() {
    if (_isVibrateEnable)
        Service().Vibrate(engine::VibrationKind::Standard);
}

void VibrationManager::PlayVibratePeek() {
    if (_isVibrateEnable)
        Service().Vibrate(engine::VibrationKind::Peek);
}

void VibrationManager::PlayVibratePop() {
    if (_isVibrateEnable)
        Service().Vibrate(engine::VibrationKind::Pop);
}

engine::VibrationService& VibrationManager::Service() const {
    return GetWorld().Service<engine::VibrationService>();
}

}  // namespace Upright
