/*
 * Loads small scenes from the fixtures folder and checks that camera components take their fields
 * from the content. One scene holds valid values and must load without a warning; the other holds
 * bad ones, each of which must be replaced by a default and named in the log. Both then step the
 * world to see that the director picks the loaded camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Harness.h"
#include "engine/camera/CameraDirector.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MemoryLogSink.h"

namespace camera_test {
namespace {

using engine::Vec3;

class CameraContentTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/camera/fixtures"};

    // The camera types must be in the registry before a scene that uses them is loaded.
    CameraContentTest() { engine::RegisterCameraTypes(h.Registry()); }
    // The object and its component must both be in the loaded scene, as the result is a reference;
    // the object's name is shown when it is not found.
    template <class T>
    T& Find(const char* object) {
        engine::SceneObject* o = h.GetWorld().FindObject(object);
        EXPECT_TRUE(o) << object;
        return *o->GetComponent<T>();
    }
};

TEST_F(CameraContentTest, CameraComponentsReadTheirFieldsAndTheDirectorShowsTheLiveCamera) {
    // Created before the load, so that warnings given while reading fields are caught.
    engine::MemoryLogSink log;
    auto scene = h.Load("scenes/rig");
    ASSERT_TRUE(scene) << scene.Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    auto& director = Find<engine::CameraDirector>("Main Camera");
    EXPECT_EQ(director.BlendTime(), 0.75f);
    EXPECT_EQ(director.Curve(), engine::BlendCurve::Linear);
    auto& play = Find<engine::VirtualCamera>("PlayCam");
    EXPECT_EQ(play.Priority(), 12);
    EXPECT_EQ(play.Follow(), h.GetWorld().FindObject("Bottle"));
    EXPECT_EQ(play.LookAt(), play.Follow());
    EXPECT_EQ(play.FollowOffset(), Vec3(0, 3, -8));
    EXPECT_EQ(play.GetFollowSpace(), engine::FollowSpace::Target);
    EXPECT_EQ(play.Damping(), Vec3(0.5f, 0.25f, 0.0f));
    EXPECT_EQ(play.LookAtOffset(), Vec3(0, 1, 0));
    EXPECT_EQ(play.AimDamping(), 0.1f);
    EXPECT_EQ(play.FieldOfView(), 50.0f);
    EXPECT_EQ(play.BlendIn(), 1.5f);

    h.StepFrames(1);
    EXPECT_EQ(director.ActiveCamera(), &play);
    // Exact after a single frame although the camera has damping and a blend-in time: a camera's
    // first computation snaps to its target, and a director cuts to its first camera.
    EXPECT_EQ(director.GetTransform().Position(), Vec3(2, 4, -8));
    EXPECT_EQ(director.FieldOfView(), 50.0f);
}

TEST_F(CameraContentTest, BadValuesAreReplacedByDefaultsWithAWarningNamingObjectAndField) {
    engine::MemoryLogSink log;
    // Bad values do not fail the load.
    ASSERT_TRUE(h.Load("scenes/bad_values"));
    const std::string expected[] = {
        "CameraDirector on 'Main Camera': blendTime -2 is out of range; using 0.5",
        "CameraDirector on 'Main Camera': blendCurve 7 is out of range; using EaseInOut",
        "VirtualCamera on 'Cam': damping.y -1 is out of range; using 0",
        "VirtualCamera on 'Cam': aimDamping -3 is out of range; using 0",
        "VirtualCamera on 'Cam': fieldOfView 0 is out of range; using 60",
        "VirtualCamera on 'Cam': followSpace 4 is out of range; using World",
    };
    for (const std::string& text : expected)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, text)) << text;
    // Together with the loop this allows the six listed warnings and no others.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), std::size(expected));
    auto& camera = Find<engine::VirtualCamera>("Cam");
    EXPECT_EQ(camera.Damping(), Vec3(0.0f));
    EXPECT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_EQ(Find<engine::CameraDirector>("Main Camera").BlendTime(), 0.5f);
    // With the defaults in place the camera still works and is chosen.
    h.StepFrames(2);
    EXPECT_EQ(Find<engine::CameraDirector>("Main Camera").ActiveCamera(), &camera);
}

}  // namespace
}  // namespace camera_test
