/*
 * Checks which camera the director shows and how it moves from one to the next. Each test places
 * cameras by priority, steps frames of exactly 1/64 second and compares the director's pose with
 * numbers worked out by hand: a blend of 0.5 seconds takes 32 frames and a linear one is half way
 * after 16. The frame in which a change is noticed already counts towards the blend, so these
 * counts start right at the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraSystem.h"
#include "tests/engine/camera/CameraFixture.h"

namespace camera_test {
namespace {

TEST_F(CameraTest, TheDirectorShowsTheHighestPriorityAndOnTiesTheCameraThatWentLiveLast) {
    engine::CameraDirector& director = Director(0.0f);
    auto& a = Camera("A", 10);
    auto& b = Camera("B", 10);
    auto& c = Camera("C", 5);
    // Steps a frame first, because the director takes up a change only when the world steps.
    auto shown = [&] {
        Frames(1);
        return director.ActiveCamera() ? director.ActiveCamera()->Owner().Name() : std::string("none");
    };
    EXPECT_EQ(shown(), "B");  // equal priorities: B went live after A
    a.Owner().SetActive(false);
    // Off and on without a frame in between still counts as going live again.
    a.Owner().SetActive(true);
    EXPECT_EQ(shown(), "A");  // switched on again: now the most recent
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(shown(), "B");  // enabling the component counts as well
    a.SetPriority(11);
    EXPECT_EQ(shown(), "A");  // priority beats recency
    // Back to a tie, which B wins because it was enabled after A was last switched on.
    a.SetPriority(10);
    EXPECT_EQ(shown(), "B");  // a priority change does not count as going live
    a.Owner().SetActive(false);
    b.Owner().SetActive(false);
    EXPECT_EQ(shown(), "C");
    c.Owner().SetActive(false);
    EXPECT_EQ(shown(), "none");
    // The system itself has no choice to offer either, so it is not just the director that has let
    // go.
    EXPECT_EQ(world.Service<engine::CameraSystem>().Choose(), nullptr);
}

TEST_F(CameraTest, TheFirstCameraIsCutToAndALaterChangeBlendsPoseAndFieldOfViewOverTheBlendTime) {
    engine::CameraDirector& director = Director(0.5f);
    auto& play = Camera("Play", 10, Vec3(0, 0, 0));
    play.SetFieldOfView(40.0f);
    Frames(1);
    // Already at the camera's pose in the first frame: there is no earlier picture to blend from.
    EXPECT_EQ(director.GetTransform().Position(), Vec3(0, 0, 0));
    EXPECT_FALSE(director.IsBlending());

    auto& win = Camera("Win", 20, Vec3(10, 0, 0));
    win.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    win.SetFieldOfView(80.0f);
    Frames(16);  // a quarter second: half way, linearly
    EXPECT_TRUE(director.IsBlending());
    // The incoming camera is the active one from the start of the blend, not from its end.
    EXPECT_EQ(director.ActiveCamera(), &win);
    // Half way between the two: 0 to 10 gives 5, 0 to 90 degrees gives 45, and 40 to 80 gives 60.
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 5.0f);
    EXPECT_NEAR(director.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(director.FieldOfView(), 60.0f);
    Frames(16);
    EXPECT_FALSE(director.IsBlending());
    // Exact comparison: a finished blend leaves the incoming camera's state itself, without a rest
    // from interpolation.
    EXPECT_EQ(director.Output().position, win.State().position);
    EXPECT_EQ(director.Output().rotation, win.State().rotation);
    EXPECT_FLOAT_EQ(director.FieldOfView(), 80.0f);
}

TEST_F(CameraTest, BlendTimeComesFromTheIncomingCameraWhenItSetsOneAndZeroCuts) {
    struct Case {
        float directorBlend;
        float cameraBlendIn;
        int framesToFinish;  // frames of 1/64 s
    };
    // A negative blend-in leaves the choice to the director: 0.5 seconds are 32 frames. A camera's
    // own 0.25 wins over that with 16. Zero from either side is a cut, done in one frame.
    const Case cases[] = {{0.5f, -1.0f, 32}, {0.5f, 0.25f, 16}, {0.5f, 0.0f, 1}, {0.0f, -1.0f, 1}};
    for (const Case& c : cases) {
        engine::CameraDirector& director = Director(c.directorBlend);
        auto& from = Camera("From", 10, Vec3(0, 0, 0));
        Frames(1);
        auto& to = Camera("To", 20, Vec3(8, 0, 0));
        to.SetBlendIn(c.cameraBlendIn);
        // Stops one frame short of the end, where the picture must not have arrived yet. For a cut
        // this steps no frames, and the check is skipped.
        Frames(c.framesToFinish - 1);
        if (c.framesToFinish > 1) {
            EXPECT_LT(director.GetTransform().Position().x, 8.0f) << c.cameraBlendIn;
        }
        Frames(1);
        EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 8.0f) << c.cameraBlendIn;
        EXPECT_FALSE(director.IsBlending());
        // Clears the world for the next case; a camera left over would compete with the new ones
        // on priority.
        for (engine::Component* gone :
             {static_cast<engine::Component*>(&director), static_cast<engine::Component*>(&from),
              static_cast<engine::Component*>(&to)})
            world.DestroyImmediate(gone->Owner());
    }
}

TEST_F(CameraTest, ACutShowsTheCameraAsItIsWhetherItComesWithAChangeOrDuringABlend) {
    for (bool duringBlend : {false, true}) {
        engine::CameraDirector& director = Director(0.5f);
        auto& from = Camera("From", 10, Vec3(0, 0, 0));
        Frames(1);
        // Without the four frames below, no frame has shown this camera yet, so the cut comes
        // together with the change.
        auto& to = Camera("To", 20, Vec3(8, 0, 0));
        if (duringBlend) {
            Frames(4);
            EXPECT_TRUE(director.IsBlending());
        }
        director.Cut();
        Frames(1);
        EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 8.0f) << duringBlend;
        EXPECT_FALSE(director.IsBlending());
        // Returns to the first camera, and this change must blend: a cut is used up by the frame
        // that carries it out.
        to.Owner().SetActive(false);
        Frames(1);
        EXPECT_TRUE(director.IsBlending()) << "the next change blends again";
        for (engine::Component* gone :
             {static_cast<engine::Component*>(&director), static_cast<engine::Component*>(&from),
              static_cast<engine::Component*>(&to)})
            world.DestroyImmediate(gone->Owner());
    }
}

TEST_F(CameraTest, ABlendEndsOnAMovingCameraAndAChangeMidBlendStartsFromThePoseShown) {
    engine::CameraDirector& director = Director(0.5f);
    auto& play = Camera("Play", 10, Vec3(0, 0, 0));
    Frames(1);
    engine::SceneObject& target = Object("Finish", Vec3(10, 0, 0));
    auto& win = Camera("Win", 20);
    // The camera was created at the origin, but following without damping puts it at x = 10, the
    // end the blend heads for.
    win.SetFollow(&target);
    Frames(16);
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 5.0f);

    // Back to the play camera half way: the new blend starts where the picture is.
    win.Owner().SetActive(false);
    Frames(16);
    // Half way from 5, where the picture was, to 0. Starting from the win camera's own place at 10
    // would give 5 here.
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 2.5f);
    Frames(16);
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 0.0f);

    // To the win camera again while its target moves: the blend ends on the target.
    win.Owner().SetActive(true);
    for (int i = 0; i < 32; ++i) {
        // Moves before each frame, 32 times 0.25, so the target ends at y = 8. The blend has to
        // aim at the camera's current pose each frame to arrive there.
        target.GetTransform().Translate(Vec3(0, 0.25f, 0));
        Frames(1);
    }
    EXPECT_FALSE(director.IsBlending());
    EXPECT_EQ(director.GetTransform().Position(), Vec3(10, 8, 0));
    EXPECT_EQ(director.ActiveCamera(), &win);
    EXPECT_NE(director.ActiveCamera(), &play);
}

TEST_F(CameraTest, WithoutALiveCameraTheDirectorHoldsItsPoseAndBlendsToTheNextFromThere) {
    engine::CameraDirector& director = Director(0.5f);
    auto& a = Camera("A", 10, Vec3(4, 0, 0));
    Frames(1);
    a.Owner().SetActive(false);
    Frames(5);
    EXPECT_EQ(director.ActiveCamera(), nullptr);
    EXPECT_EQ(director.GetTransform().Position(), Vec3(4, 0, 0));
    // Moved while switched off, to tell the held pose at 4 from the camera's new one at 8.
    a.GetTransform().SetPosition(Vec3(8, 0, 0));
    a.Owner().SetActive(true);
    Frames(16);
    // Half way from 4 to 8. A camera that comes after a stretch without one is blended to, unlike
    // the very first.
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 6.0f);
}

TEST_F(CameraTest, ABlendRunsOnGameTimeAndStandsStillAtTimeScaleZero) {
    engine::CameraDirector& director = Director(0.5f, engine::BlendCurve::EaseInOut);
    Camera("A", 10, Vec3(0, 0, 0));
    Frames(1);
    Camera("B", 20, Vec3(10, 0, 0));
    Frames(8);  // a quarter of the blend: smoothstep(0.25) = 0.15625
    // Eight frames are 0.125 of 0.5 seconds. The curve gives 3 * 0.0625 - 2 * 0.015625 = 0.15625
    // of the 10 units.
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 1.5625f);
    world.GetTime().SetTimeScale(0.0);
    Frames(20);
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 1.5625f);
    world.GetTime().SetTimeScale(1.0);
    // With the first eight, 16 frames of running time: half the blend, where the curve is 0.5
    // again. The 20 frozen frames add nothing.
    Frames(8);
    EXPECT_FLOAT_EQ(director.GetTransform().Position().x, 5.0f);
}

}  // namespace
}  // namespace camera_test
