/*
 * Checks that raw finger, key and text events are gathered between frames and become visible at
 * the next world step. Each test sends events to the Input service, calls Frame::Step and reads
 * the state for that frame. Events too short to span a frame must still be seen, so a release that
 * comes in the same frame as its press takes effect one frame later.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

struct Frame {
    // Has to be declared before input, which is initialised from it.
    engine::World world;
    Input& input = world.Service<Input>();
    void Step() { world.Step(1.0 / 60); }
};

TEST(Input, FingerGoesThroughItsPhasesOneFrameEach) {
    Frame f;
    f.input.PressFinger(3, {10, 20});
    EXPECT_EQ(f.input.TouchCount(), 0) << "raw events wait for the next frame";
    f.Step();
    ASSERT_EQ(f.input.TouchCount(), 1);
    EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(f.input.GetTouch(0).fingerId, 3);
    f.Step();
    EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Stationary);
    f.input.MoveFinger(3, {12, 20});
    f.Step();
    EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(f.input.GetTouch(0).position, engine::Vec2(12, 20));
    // The finger stays listed for one more frame so that readers can see Ended; the step after
    // that drops it.
    f.input.ReleaseFinger(3);
    f.Step();
    EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Ended);
    f.Step();
    EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(Input, TapWithinOneFrameStillBeginsThenEnds) {
    Frame f;
    f.input.PressFinger(0, {1, 1});
    // Both events arrive before one step, but a touch shows one phase per frame: Began now, Ended
    // on the second step, gone on the third.
    f.input.ReleaseFinger(0);
    f.Step();
    ASSERT_EQ(f.input.TouchCount(), 1);
    EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Began);
    f.Step();
    EXPECT_EQ(f.input.GetTouch(0).phase, TouchPhase::Ended);
    f.Step();
    EXPECT_EQ(f.input.TouchCount(), 0);
}

TEST(Input, OldestFingerIsFirstAndOutOfRangeIsDefault) {
    Frame f;
    f.input.PressFinger(7, {0, 0});
    f.Step();
    f.input.PressFinger(2, {5, 5});
    f.Step();
    ASSERT_EQ(f.input.TouchCount(), 2);
    // Order follows the time of the press, not the id: 7 was pressed a frame before 2.
    EXPECT_EQ(f.input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(f.input.GetTouch(1).phase, TouchPhase::Began);
    // Index 5 is past the two touches and yields a default touch with id 0 instead of failing.
    EXPECT_EQ(f.input.GetTouch(5).fingerId, 0);
}

TEST(Input, KeyIsDownForOneFrameAndHeldUntilReleased) {
    Frame f;
    f.input.PressKey(Key::Space);
    f.Step();
    EXPECT_TRUE(f.input.GetKeyDown(Key::Space));
    EXPECT_TRUE(f.input.GetKey(Key::Space));
    f.Step();
    EXPECT_FALSE(f.input.GetKeyDown(Key::Space));
    EXPECT_TRUE(f.input.GetKey(Key::Space));
    f.input.ReleaseKey(Key::Space);
    f.Step();
    EXPECT_FALSE(f.input.GetKey(Key::Space));

    f.input.PressKey(Key::Space);
    f.input.ReleaseKey(Key::Space);
    f.Step();
    EXPECT_TRUE(f.input.GetKeyDown(Key::Space)) << "a press shorter than a frame is not lost";
    f.Step();
    EXPECT_FALSE(f.input.GetKey(Key::Space));
    EXPECT_FALSE(f.input.GetKeyDown(Key::Space));
}

TEST(Input, TypedTextIsTheFramesForOneFrameInTheOrderItCame) {
    Frame f;
    f.input.TypeText("ab");
    // A backspace is passed on as a character in the text; it does not delete the b before it.
    f.input.TypeText("\b");
    f.input.TypeText("é");
    EXPECT_EQ(f.input.TypedText(), "") << "raw text waits for the next frame";
    f.Step();
    EXPECT_EQ(f.input.TypedText(), "ab\bé");
    f.input.TypeText("c");
    EXPECT_EQ(f.input.TypedText(), "ab\bé") << "the frame's text stays the same all frame";
    f.Step();
    EXPECT_EQ(f.input.TypedText(), "c");
    f.Step();
    EXPECT_EQ(f.input.TypedText(), "");
}

TEST(Input, PointerOverUiAsksTheInstalledHitTest) {
    Frame f;
    f.input.PressFinger(0, {100, 50});
    f.input.PressFinger(1, {10, 500});
    f.Step();
    EXPECT_FALSE(f.input.IsPointerOverUI(0)) << "no UI, nothing is over it";
    f.input.SetUiHitTest([](engine::Vec2 p) { return p.y > 400; });
    EXPECT_FALSE(f.input.IsPointerOverUI(0));
    EXPECT_TRUE(f.input.IsPointerOverUI(1));
    // Finger 9 is not down, so there is no position to test and the answer is false.
    EXPECT_FALSE(f.input.IsPointerOverUI(9));
}

}  // namespace
