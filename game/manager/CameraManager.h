#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace Upright {

// The camera rig of the gameplay scene: the play camera that follows the bottle, the shop camera of
// the skin shop and the win camera that looks at the finish. The game only switches which of them is
// active (by their objects' active state) and where the win camera follows; the main camera's
// director shows the active one and blends on every change. The two switches share the play camera
// and do not remember each other: ChangeWinCamera(false) while the shop camera is active activates
// the play camera as well, and the director then shows whichever the camera rules pick (the play
// camera, at equal priorities, since it went live last).
//
// A camera field left unset in the scene is skipped by the switches, with a warning.
class CameraManager : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<CameraManager>& t);

    // Win camera's object active = isChangeWin; play camera's object active = !isChangeWin.
    void ChangeWinCamera(bool isChangeWin);
    // The play camera, shown from the next frame where it belongs without travelling there: no blend
    // from the win camera at the far end of the last level and no damped glide after the bottle.
    void CutToPlayCamera();
    // Shop camera's object active = isChangeShop; play camera's object active = !isChangeShop.
    void ChangeShopCamera(bool isChangeShop);
    // The win camera follows finish from now on; none leaves it without a target (it stays put).
    void SetWinCamFollow(engine::Transform* finish);
    // The camera during play; none when the scene leaves it unset.
    engine::VirtualCamera* PlayCamera() const { return _playCam.Get(); }

  protected:
    void OnCreate() override;

  private:
    void SetCameraActive(const engine::Handle<engine::VirtualCamera>& camera, const char* field, bool active);

    engine::Handle<engine::VirtualCamera> _playCam;
    engine::Handle<engine::VirtualCamera> _shopCam;
    engine::Handle<engine::VirtualCamera> _winCam;
    // Set to the play camera at creation; kept for the record, nothing reads it.
    engine::Handle<engine::VirtualCamera> _currentCam;
};

}  // namespace Upright
