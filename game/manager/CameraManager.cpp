/*
 * Switches the scene's virtual cameras by activating and deactivating the objects that own them.
 * Both switches go through one helper, which warns about an unset camera and still lets the other
 * one be switched. The cut to the play camera builds on the win switch and then removes the
 * smoothing on the camera and on the directors.
 */
#include "game/manager/CameraManager.h"

#include <string>

#include "engine/camera/CameraDirector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Upright {

void CameraManager::Describe(engine::TypeBuilder<CameraManager>& t) {
    t.Field("_playCam", &CameraManager::_playCam);
    t.Field("_shopCam", &CameraManager::_shopCam);
    t.Field("_winCam", &CameraManager::_winCam);
}

void CameraManager::OnCreate() {
    _currentCam = _playCam;
}

void CameraManager::ChangeWinCamera(bool isChangeWin) {
    SetCameraActive(_winCam, "_winCam", isChangeWin);
    SetCameraActive(_playCam, "_playCam", !isChangeWin);
}

void CameraManager::CutToPlayCamera() {
    ChangeWinCamera(false);
    // Snapping deals with the camera's own glide and the directors' Cut with the blend between
    // cameras, so both are needed for a jump without visible travel.
    if (engine::VirtualCamera* play = _playCam.Get())
        play->Snap();
    for (engine::CameraDirector* director : GetWorld().FindComponents<engine::CameraDirector>())
        director->Cut();
}

void CameraManager::ChangeShopCamera(bool isChangeShop) {
    SetCameraActive(_shopCam, "_shopCam", isChangeShop);
    SetCameraActive(_playCam, "_playCam", !isChangeShop);
}

void CameraManager::SetWinCamFollow(engine::Transform* finish) {
    if (engine::VirtualCamera* camera = _winCam.Get()) {
        // The camera follows the scene object that owns the transform; a null finish must be
        // tested before Owner is called on it.
        camera->SetFollow(finish ? &finish->Owner() : nullptr);
        return;
    }
    engine::Log::Warning("CameraManager on '" + Owner().Name() +
                         "': _winCam is not set; its follow target is not set");
}

void CameraManager::SetCameraActive(const engine::Handle<engine::VirtualCamera>& camera, const char* field,
                                    bool active) {
    if (engine::VirtualCamera* c = camera.Get()) {
        c->Owner().SetActive(active);
        return;
    }
    engine::Log::Warning("CameraManager on '" + Owner().Name() + "': " + field +
                         " is not set; it is not switched");
}

}  // namespace Upright
