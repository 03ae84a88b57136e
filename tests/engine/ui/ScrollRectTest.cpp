/*
 * Drives a scroll view through simulated touches and through code, then reads back where its
 * content lands on the screen. Each scene has the same geometry, with y growing upwards: the
 * content's top starts at 840 and its bottom at -360, so 800 pixels lie outside the viewport and
 * one pixel of scrolling is 1/800 of the normalised position. Press, MoveTo and Release step one
 * frame each, so the number of steps in a drag also sets its speed and the velocity left at
 * release.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::ScrollMovement;
using engine::Vec2;

// A 400 x 400 viewport centred on the screen (y 440..840) over a content 1200 high, its top at the
// viewport's top, with a button near the content's top.
struct ScrollScene : UiTestScene {
    // These members are initialised in the order they are declared, so a parent has to stand
    // before its children and an object before the components added to it.
    engine::SceneObject& view = Element("View", nullptr, {400, 400});
    engine::SceneObject& content = Element("Content", &view, {400, 1200}, {0, 0}, {0.5f, 1.0f});
    engine::SceneObject& cell = Element("Cell", &content, {200, 100}, {0, -50}, {0.5f, 1.0f});
    engine::ScrollRect& scroll = view.AddComponent<engine::ScrollRect>();
    engine::Button& button = cell.AddComponent<engine::Button>();
    int clicks = 0;
    ScrollScene() {
        view.AddComponent<engine::Image>();
        view.AddComponent<engine::RectMask>();
        cell.AddComponent<engine::Image>();
        scroll.SetContent(content.GetComponent<engine::RectTransform>());
        button.OnClick().AddListener([this] { ++clicks; });
    }
    // -1 stands for "no position", since a real one at rest lies in 0..1.
    float Position() { return scroll.VerticalNormalizedPosition().value_or(-1.0f); }
    float ContentTop() { return ScreenRect(content).max.y; }
    // A drag from `from` by `by`, in `steps` frames; the finger stays down.
    void Drag(Vec2 from, Vec2 by, int steps) {
        // The press takes a frame of its own at `from`. The loop starts at 1, so the last move
        // ends exactly at `from + by`.
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + by * (float(i) / float(steps)));
    }
};

const Vec2 kMiddle{360, 560};  // on the viewport, below the cell

TEST(ScrollRectTest, TheContentFollowsTheFingerAlongItsAxisOnly) {
    ScrollScene s;
    EXPECT_FLOAT_EQ(s.Position(), 1.0f) << "the top of the content in view";
    s.Drag(kMiddle, {80, 200}, 10);
    EXPECT_NEAR(s.ContentTop(), 840.0f + 200.0f, 1e-3f) << "up with the finger, not sideways";
    EXPECT_NEAR(s.ScreenRect(s.content).Center().x, 360.0f, 1e-3f);
    // 200 of the 800 hidden pixels have gone by: 1 - 200 / 800 = 0.75.
    EXPECT_NEAR(s.Position(), 0.75f, 1e-4f);
    EXPECT_TRUE(s.scroll.IsDragging());
    // The finger is still down, now 100 above where it was pressed. The content's place follows
    // from that total distance, so it returns from 1040 to 940.
    s.MoveTo(kMiddle + Vec2(0, 100));
    EXPECT_NEAR(s.ContentTop(), 840.0f + 100.0f, 1e-3f) << "and back down";
    s.Release();
    EXPECT_FALSE(s.scroll.IsDragging());
}

TEST(ScrollRectTest, LetGoItGlidesSlowsDownAndStopsWithinItsEnds) {
    ScrollScene s;
    s.Drag(kMiddle, {0, 240}, 6);  // 40 pixels a frame: 2400 a second
    s.Release();
    // The release has stepped a frame already, so the glide is measured from after that frame.
    const float atRelease = s.ContentTop();
    EXPECT_GT(s.scroll.Velocity().y, 1000.0f);
    s.h.StepFrames(5);
    const float early = s.ContentTop() - atRelease;
    EXPECT_GT(early, 50.0f) << "it glides on";
    s.h.StepFrames(5);
    EXPECT_LT(s.ContentTop() - atRelease - early, early) << "slower than in the first frames";
    // 600 frames are ten seconds at 60 a second, ample for the glide to die out. The velocity must
    // then be exactly zero, not just small, or the content would creep on.
    s.h.StepFrames(600);
    EXPECT_EQ(s.scroll.Velocity(), Vec2(0.0f));
    const float position = s.Position();
    // The slack of 1e-4 is 0.08 of a pixel on the 800 that can scroll.
    EXPECT_GE(position, -1e-4f);
    EXPECT_LE(position, 1.0f + 1e-4f);
    const float resting = s.ContentTop();
    s.h.StepFrames(10);
    EXPECT_EQ(s.ContentTop(), resting) << "at rest it stays";

    // Game time standing still does not stop the UI's motion.
    s.world.GetTime().SetTimeScale(0.0);
    // The first glide left the content scrolled up by more than these 240 pixels, so the way down
    // still has room to glide on after the release.
    s.Drag(kMiddle, {0, -240}, 6);
    s.Release();
    const float released = s.ContentTop();
    s.h.StepFrames(5);
    EXPECT_LT(s.ContentTop(), released - 50.0f);
}

// Both movement types get the same pull in a scene of their own. The finger goes from y 760 to 460
// and so stays inside the viewport, while the content starts at its top and has nowhere to go in
// that direction.
TEST(ScrollRectTest, PulledPastItsEndItResistsAndSpringsBack) {
    struct Case {
        ScrollMovement movement;
        bool overshoots;
    } cases[] = {{ScrollMovement::Elastic, true}, {ScrollMovement::Clamped, false}};
    for (const Case& c : cases) {
        ScrollScene s;
        s.scroll.SetMovementType(c.movement);
        s.Drag(kMiddle + Vec2(0, 200), {0, -300}, 10);  // down, past the top
        // Positive when the content's top has been pulled below the viewport's top, which opens a
        // gap there.
        const float beyond = 840.0f - s.ContentTop();
        if (c.overshoots) {
            EXPECT_GT(beyond, 20.0f);
            EXPECT_LT(beyond, 250.0f) << "it gives less than the finger moves";
        } else {
            EXPECT_NEAR(beyond, 0.0f, 1e-3f);
        }
        s.Release();
        // One second for the spring. The clamped content has not moved, so for it this checks that
        // letting go sets nothing in motion.
        s.h.StepFrames(60);
        EXPECT_NEAR(s.ContentTop(), 840.0f, 0.05f) << "back at its top";
        EXPECT_EQ(s.scroll.Velocity(), Vec2(0.0f));
    }
}

TEST(ScrollRectTest, ADragThatBeginsOnAButtonScrollsAndClicksNothing) {
    ScrollScene s;
    const Vec2 onCell = s.ScreenRect(s.cell).Center();
    // The cell rides up with the finger, from a centre of 740 towards 840, so the finger is still
    // within the cell's rectangle when it lifts. The count of zero therefore has to come from the
    // drag taking the touch away from the button.
    s.Drag(onCell, {0, 100}, 5);
    s.Release();
    EXPECT_EQ(s.clicks, 0);
    EXPECT_GT(s.ContentTop(), 900.0f);
    // Lets the glide end first, as it may have carried the cell out of the viewport. Its rectangle
    // is read again below because the earlier centre belongs to a scrolled position.
    s.h.StepFrames(300);
    ASSERT_TRUE(s.scroll.SetVerticalNormalizedPosition(1.0f));  // the cell back in view
    s.Tap(s.ScreenRect(s.cell).Center());
    EXPECT_EQ(s.clicks, 1) << "a tap without moving is the button's";
}

TEST(ScrollRectTest, AFingerPutOnGlidingContentStopsIt) {
    ScrollScene s;
    s.Drag(kMiddle, {0, 240}, 6);
    s.Release();
    s.h.StepFrames(3);
    // Press steps a frame, so `held` is read once the touch has been handled. The comparison after
    // ten more frames is exact: even a small leftover velocity would show.
    s.Press(kMiddle);
    const float held = s.ContentTop();
    s.h.StepFrames(10);
    EXPECT_EQ(s.ContentTop(), held);
    s.Release();
}

TEST(ScrollRectTest, CodeSetsTheNormalisedPositionAndStopsTheMotion) {
    ScrollScene s;
    std::vector<float> heard;
    // Records the vertical part of each notification. The glide below may add values in between,
    // so just the first and the last entry are checked.
    s.scroll.OnValueChanged().AddListener([&](Vec2 p) { heard.push_back(p.y); });
    ASSERT_TRUE(s.scroll.SetVerticalNormalizedPosition(0.0f));
    EXPECT_NEAR(s.ScreenRect(s.content).min.y, 440.0f, 1e-3f) << "its bottom in view";
    EXPECT_NEAR(s.Position(), 0.0f, 1e-5f);
    // From the bottom end a negative velocity moves the content down, back towards its top. Two
    // frames leave it in motion when the position is set again, and a velocity that survived would
    // pull it past 840 during the next 30 frames.
    s.scroll.SetVelocity({0, -3000});
    s.h.StepFrames(2);
    ASSERT_TRUE(s.scroll.SetVerticalNormalizedPosition(1.0f));
    s.h.StepFrames(30);
    EXPECT_NEAR(s.ContentTop(), 840.0f, 1e-3f) << "the glide was stopped";
    EXPECT_NEAR(heard.back(), 1.0f, 1e-5f);
    EXPECT_NEAR(heard.front(), 0.0f, 1e-5f);

    // A target out of range still counts as success: it is brought to the nearest end, here 1.
    ASSERT_TRUE(s.scroll.SetVerticalNormalizedPosition(5.0f));
    EXPECT_NEAR(s.Position(), 1.0f, 1e-5f) << "held in 0..1";

    // Without a layout there is no position to set or report, so the setter returns false and the
    // getter is empty. The getter is called directly because Position() would turn the empty
    // result into -1.
    s.view.SetActive(false);
    EXPECT_FALSE(s.scroll.SetVerticalNormalizedPosition(0.5f)) << "hidden: not laid out";
    EXPECT_FALSE(s.scroll.VerticalNormalizedPosition().has_value());
}

TEST(ScrollRectTest, ContentThatFitsHasNothingToScroll) {
    ScrollScene s;
    // 300 high in a viewport of 400. The pivot is at the top, so the top stays at 840 and the
    // bottom rises to 540, which keeps the press at y 560 on the content.
    s.content.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    s.Drag(kMiddle, {0, 150}, 5);
    s.Release();
    s.h.StepFrames(60);
    EXPECT_NEAR(s.ContentTop(), 840.0f, 0.05f) << "back where its pivot puts it";
    // With no hidden height to divide by, the position is still defined and reads 1, the top.
    EXPECT_FLOAT_EQ(s.Position(), 1.0f);
}

}  // namespace
}  // namespace ui_test
