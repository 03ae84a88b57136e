/*
 * Checks a dark overlay with a hole in it and a touch filter that lets taps through that hole. The
 * button, the overlay and the blocker are siblings created in that order, so each lies above the
 * one before, and a tap must get past the upper ones to raise the click counter. Drawing is
 * checked through the vertices of the overlay, touch through the counter and the hit test. The
 * hole is an ordinary element, so moving, scaling or hiding it changes what both the overlay and
 * the filter let through.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutoutOverlay.h"
#include "engine/ui/CutoutTouchFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::Vec2;

// A screen with a button (200 x 100, centred), darkened by a full-screen overlay whose hole sits on
// the button; a screen-wide touch filter above them both, hidden until a test shows it.
struct TutorialScene : UiTestScene {
    engine::SceneObject& button = Element("Button", nullptr, {200, 100});
    engine::SceneObject& overlay = Element("Overlay", nullptr, {720, 1280});
    engine::SceneObject& hole = Element("Hole", &overlay, {220, 120});
    engine::SceneObject& blocker = Element("Blocker", nullptr, {720, 1280});
    engine::CutoutOverlay& dark = overlay.AddComponent<engine::CutoutOverlay>();
    engine::CutoutHole& cutout = hole.AddComponent<engine::CutoutHole>();
    engine::CutoutTouchFilter& filter = blocker.AddComponent<engine::CutoutTouchFilter>();
    int clicks = 0;
    TutorialScene() {
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().OnClick().AddListener([this] { ++clicks; });
        // Colour zero makes the blocker invisible, yet its image still takes touches, which is
        // what the filter then narrows.
        blocker.AddComponent<engine::Image>().SetColor(engine::Vec4(0.0f));
        blocker.SetActive(false);
    }
    // The hole the overlay draws: its centre and half size on screen; -1 for a panel without one.
    std::pair<Vec2, Vec2> DrawnHole() {
        engine::UiDrawList list;
        ui.BuildDrawList(list, nullptr);
        for (const auto& item : list.Items()) {
            if (item.source != &dark || item.count == 0)
                continue;
            // The first vertex is enough to recover the hole: local is the vertex's offset from
            // the hole's centre, so position minus local is that centre, and shape starts with the
            // half size.
            const engine::UiVertex& v = list.Vertices()[item.first];
            // Here params.y is 1 when the panel is drawn with a hole; otherwise the search ends
            // and the -1 pair is returned.
            if (v.params.y != 1.0f)
                break;
            return {v.position - v.local, Vec2(v.shape)};
        }
        return {Vec2(-1.0f), Vec2(-1.0f)};
    }
};

const Vec2 kInHole{360, 640};
const Vec2 kOutsideTheHole{360, 1000};

TEST(CutoutTest, TheOverlayDarkensAllButItsHoleWhichFollowsItsElement) {
    TutorialScene s;
    auto [centre, half] = s.DrawnHole();
    EXPECT_EQ(centre, Vec2(360, 640));
    // Half of the hole element's 220 x 120.
    EXPECT_EQ(half, Vec2(110, 60));

    // The settling animation: the hole's element scaled 2 -> 1 and moved onto another control.
    s.hole.GetTransform().SetLocalScale(engine::Vec3(2.0f, 2.0f, 1.0f));
    // The offset moves the centre from y 640 to 840, and the scale of 2 doubles the half size from
    // (110, 60) to (220, 120).
    s.hole.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 200});
    std::tie(centre, half) = s.DrawnHole();
    EXPECT_EQ(centre, Vec2(360, 840));
    EXPECT_EQ(half, Vec2(220, 120));

    s.hole.SetActive(false);
    std::tie(centre, half) = s.DrawnHole();
    EXPECT_EQ(half, Vec2(-1.0f)) << "no hole: the overlay darkens everything";
}

TEST(CutoutTest, TouchesInTheHoleReachTheControlUnderItAndOthersAreSwallowed) {
    TutorialScene s;
    // The overlay lies above the button, so this click proves that the hole lets the touch
    // through.
    s.Tap(kInHole);
    EXPECT_EQ(s.clicks, 1);
    s.input.PressFinger(0, kOutsideTheHole);
    s.h.StepFrames(1);
    EXPECT_TRUE(s.input.IsPointerOverUI(0)) << "the dark panel takes the touch: the game does not";
    s.Release();
}

TEST(CutoutTest, TheTouchFilterLetsTouchesThroughOnlyInsideItsTargetHole) {
    TutorialScene s;
    s.blocker.SetActive(true);
    struct Step {
        const char* what;
        engine::CutoutHole* target;
        bool holeShown;
        // A running total, not a count for the step: the steps share one scene, so a 1 after an
        // earlier 1 means that the last tap did not click.
        int clicksAfterTap;
    } steps[] = {
        {"no target (the hole is settling): nothing passes", nullptr, true, 0},
        {"the hole as target: its control is tapped", &s.cutout, true, 1},
        {"its hole hidden: nothing passes", &s.cutout, false, 1},
    };
    for (const Step& step : steps) {
        s.filter.SetTarget(step.target);
        s.hole.SetActive(step.holeShown);
        s.Tap(kInHole);
        EXPECT_EQ(s.clicks, step.clicksAfterTap) << step.what;
        // Outside the hole the blocker stays topmost whatever the target is.
        EXPECT_EQ(s.ui.HitTest(kOutsideTheHole).front().object, &s.blocker) << step.what;
    }
    // The last step left the hole inactive, so taking the blocker away does not open a way to the
    // button.
    s.blocker.SetActive(false);
    s.Tap(kInHole);
    EXPECT_EQ(s.clicks, 1) << "the hole hidden, the overlay is whole and swallows the tap";
}

}  // namespace
}  // namespace ui_test
