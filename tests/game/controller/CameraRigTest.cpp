/*
 * Checks which camera is live, where it stands and how the view blends between cameras. A test
 * switches cameras through a CameraManager or moves a followed object, steps at least one frame,
 * and then reads the director's transform or a virtual camera's state, which are brought up to
 * date by that step. Positions are compared exactly, which relies on the frame time chosen in the
 * fixture and on scene values that floats hold without rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/camera/CameraDirector.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MemoryLogSink.h"
#include "game/controller/RegisterControllerTypes.h"
#include "game/manager/CameraManager.h"

namespace {

using engine::Vec3;

class CameraRigTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/game/controller/fixtures"};

    // The types are registered before any scene is loaded, because the scene files name components
    // that the loader must find in the registry.
    CameraRigTest() {
        engine::RegisterCameraTypes(h.Registry());
        Upright::RegisterControllerTypes(h.Registry());
        h.Registry().RegisterComponent<Upright::CameraManager>("CameraManager");
        // A 64th of a second is exact in binary, so sixteen frames add up to exactly 0.25 s and a
        // blend can be compared at its precise midpoint.
        h.SetFrameTime(1.0 / 64);
    }
    // The assertion returns from this helper only. Object and Find dereference what they look up,
    // so they need a scene that loaded and really holds the name and the component.
    void Load(const char* key) {
        auto scene = h.Load(key);
        ASSERT_TRUE(scene) << scene.Error();
    }
    engine::SceneObject& Object(const char* name) { return *h.GetWorld().FindObject(name); }
    template <class T>
    T& Find(const char* name) {
        return *Object(name).GetComponent<T>();
    }
    Upright::CameraManager& Manager() { return Find<Upright::CameraManager>("CameraManager"); }
    engine::CameraDirector& Director() { return Find<engine::CameraDirector>("Main Camera"); }
    // The names of the active camera objects, play, shop, win in that order.
    std::string ActiveCameras() {
        // The order comes from the list below, not from the scene or the order of switching, so
        // the expected strings stay stable. Names are separated by one space with none at the end.
        std::string active;
        for (const char* name : {"PlayCam", "ShopCam", "WinCam"})
            if (Object(name).ActiveSelf())
                active += std::string(active.empty() ? "" : " ") + name;
        return active;
    }
};

TEST_F(CameraRigTest, TheSwitchesShareThePlayCameraAndDoNotRememberEachOther) {
    Load("scenes/camera_rig");
    struct Step {
        const char* call;
        bool value;
        const char* active;
        const char* shown;
    };
    // The rows run on one rig, each starting from what the last one left. A switch sets its own
    // camera to the value and the play camera to the opposite, and leaves the third alone: after
    // win(true), shop(false) turns PlayCam back on while WinCam stays active. Where two are
    // active, the last column tells which one the director picks.
    const std::vector<Step> steps = {
        {"shop", true, "ShopCam", "ShopCam"},
        {"win", false, "PlayCam ShopCam", "PlayCam"},  // the play camera comes back beside the shop camera
        {"shop", false, "PlayCam", "PlayCam"},
        {"win", true, "WinCam", "WinCam"},
        {"shop", false, "PlayCam WinCam", "PlayCam"},
        {"win", false, "PlayCam", "PlayCam"},
    };
    h.StepFrames(1);
    for (const Step& s : steps) {
        const std::string call = std::string(s.call) + (s.value ? "(true)" : "(false)");
        if (std::string(s.call) == "shop")
            Manager().ChangeShopCamera(s.value);
        else
            Manager().ChangeWinCamera(s.value);
        h.StepFrames(1);
        EXPECT_EQ(ActiveCameras(), s.active) << call;
        ASSERT_NE(Director().ActiveCamera(), nullptr) << call;
        EXPECT_EQ(Director().ActiveCamera()->Owner().Name(), s.shown) << call;
    }
}

TEST_F(CameraRigTest, TheWinCameraFramesTheFinishItIsPointedAtAfterABlend) {
    Load("scenes/camera_rig");
    h.StepFrames(1);
    EXPECT_EQ(Director().GetTransform().Position(), Vec3(0, 4, -10));  // the play camera, y locked at 4

    Manager().SetWinCamFollow(&Object("Finish").GetTransform());
    Manager().ChangeWinCamera(true);
    h.StepFrames(16);  // half the blend
    EXPECT_TRUE(Director().IsBlending());
    // Halfway from the play camera at (0, 4, -10) to the win camera at (40, 6, -12), axis by axis:
    // 20, 5 and -11.
    EXPECT_EQ(Director().GetTransform().Position(), Vec3(20, 5, -11));
    h.StepFrames(16);
    EXPECT_FALSE(Director().IsBlending());
    EXPECT_EQ(Director().GetTransform().Position(), Vec3(40, 6, -12));

    // A new map's finish: the win camera moves on to it.
    Object("Finish").GetTransform().SetPosition(Vec3(60, 0, 0));
    h.StepFrames(1);
    // One frame is enough and there is no new blend, since the live camera is the same one. The
    // finish at (60, 0, 0) shows the camera's offset to be (0, 5, -12).
    EXPECT_EQ(Director().GetTransform().Position(), Vec3(60, 5, -12));

    Manager().SetWinCamFollow(nullptr);
    // Back at the origin the finish would pull a camera that still followed it to (0, 5, -12).
    Object("Finish").GetTransform().SetPosition(Vec3(0.0f));
    h.StepFrames(1);
    EXPECT_EQ(Director().GetTransform().Position(), Vec3(60, 5, -12));  // without a target it stays put
}

TEST_F(CameraRigTest, ThePlayCameraFollowsTheBottleAlongItsFreeAxesOnly) {
    Load("scenes/camera_rig");
    engine::SceneObject& bottle = Object("Bottle");
    for (const Vec3& at : {Vec3(5, 8, 0), Vec3(9, -2, 3)}) {
        bottle.GetTransform().SetPosition(at);
        h.StepFrames(1);
        // The height stays at 4 whatever the bottle's own: (5, 8, 0) gives (5, 4, -10), and (9,
        // -2, 3) gives (9, 4, -7).
        EXPECT_EQ(Director().GetTransform().Position(), Vec3(at.x, 4, at.z - 10));
    }
}

TEST_F(CameraRigTest, LockedAxesTakeTheirFixedValueAndUnlockedAxesKeepTheComputedOne) {
    Load("scenes/locks");
    engine::SceneObject& target = Object("Target");
    for (const Vec3& at : {Vec3(0.0f), Vec3(7, -4, 12), Vec3(-30, 9, 1)}) {
        target.GetTransform().SetPosition(at);
        h.StepFrames(1);
        // The place an unlocked camera computes. For the target at (7, -4, 12) it is (7, -3, 7);
        // LockYZ then keeps only the 7 in x and stands at (7, 2, -3), while LockAll does not move.
        const Vec3 followed = at + Vec3(0, 1, -5);
        EXPECT_EQ(Find<engine::VirtualCamera>("LockAll").State().position, Vec3(1, 2, -3));
        EXPECT_EQ(Find<engine::VirtualCamera>("LockYZ").State().position, Vec3(followed.x, 2, -3));
        EXPECT_EQ(Find<engine::VirtualCamera>("LockNone").State().position, followed);
        EXPECT_EQ(Find<engine::VirtualCamera>("Unlocked").State().position, followed);
        EXPECT_EQ(Object("LockAll").GetTransform().Rotation(), engine::kIdentityRotation);
    }
}

TEST_F(CameraRigTest, AManagerWithoutCamerasWarnsAndSwitchesNothing) {
    Load("scenes/camera_rig");
    engine::MemoryLogSink log;
    auto& unwired = Find<Upright::CameraManager>("Unwired");
    unwired.ChangeWinCamera(true);
    unwired.ChangeShopCamera(false);
    unwired.SetWinCamFollow(&Object("Finish").GetTransform());
    h.StepFrames(1);
    // The calls above would have hidden PlayCam on a wired manager. Here the scene's cameras stay
    // as they were.
    EXPECT_EQ(ActiveCameras(), "PlayCam");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "CameraManager on 'Unwired': _winCam is not set; it is not switched"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "CameraManager on 'Unwired': _winCam is not set; its follow target is not set"));
    // The two switches concern two cameras each and the follow call one: 2 + 2 + 1.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
}

}  // namespace
