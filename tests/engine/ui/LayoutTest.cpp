/*
 * Checks where elements end up on the screen, in pixels with y growing upwards. Each test builds a
 * small hierarchy, sets anchors, sizes, scales or canvas settings, and compares the rectangles the
 * UI reports with ones worked out by hand. The cases go from a single element, through nesting and
 * canvas scaling, to components that set rectangles themselves: the safe area fitter and the grid.
 * Rectangles are asked for again after a change, and the new answer must already include it.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/SafeAreaFitter.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::CanvasScaleMode;
using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

// Compares the four edges with a small tolerance, since scaling leaves rounding errors; the text
// names the case that failed.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

TEST(UiLayoutTest, AnchorsPivotSizeAndPositionPlaceAnElementInItsParent) {
    struct Case {
        const char* name;
        // The anchors mark a span of the parent, sizeDelta is added to that span's size, and the
        // pivot is the point of the element that is placed at the anchor plus the position. For
        // the top left corner, the anchor (0, 1280) plus (20, -30) puts the element's upper left
        // at (20, 1250); with 100 x 50 it covers 20 to 120 by 1200 to 1250. Stretched, 720 - 40
        // leaves a width of 680, from 20 to 700.
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        // Grows or shrinks the element around its pivot, which stays put: 100 x 100 doubled about
        // its centre reaches 100 to each side, while halved about its lower left corner it keeps
        // that corner at (0, 0).
        Vec3 scale;
        UiRect expected;  // on a 720 x 1280 screen
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {1, 1, 1},
         {{260, 590}, {460, 690}}},
        {"top left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {100, 50},
         {20, -30},
         {1, 1, 1},
         {{20, 1200}, {120, 1250}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -40},
         {0, 0},
         {1, 1, 1},
         {{20, 20}, {700, 1260}}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {1, 1, 1}, {{0, 10}, {720, 90}}},
        {"bottom right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {100, 100},
         {-10, 10},
         {1, 1, 1},
         {{610, 10}, {710, 110}}},
        {"scaled about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 100},
         {0, 0},
         {2, 2, 1},
         {{260, 540}, {460, 740}}},
        {"scaled about a corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {0, 0},
         {0.5f, 0.5f, 1},
         {{0, 0}, {50, 50}}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so the element is alone on the canvas.
        UiTestScene s;
        engine::SceneObject& object = s.world.CreateObject(c.name, &s.canvasObject);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.position);
        object.GetTransform().SetLocalScale(c.scale);
        ExpectRect(s.ScreenRect(object), c.expected, c.name);
    }
}

TEST(UiLayoutTest, ChildrenLayOutInTheirParentsRectangleAndOffsetsRoundTrip) {
    UiTestScene s;
    engine::SceneObject& panel = s.Element("Panel", nullptr, {400, 400}, {0, 100});
    engine::SceneObject& child = s.world.CreateObject("Child", &panel);
    auto& rect = child.AddComponent<RectTransform>();
    // The first pair is the left and bottom margin, the second the right and top. From the panel's
    // 160 to 560 by 540 to 940 this leaves 160 + 10 to 560 - 30 and 540 + 20 to 940 - 40.
    rect.Stretch(Vec2(10, 20), Vec2(30, 40));
    ExpectRect(s.ScreenRect(panel), {{160, 540}, {560, 940}}, "panel");
    ExpectRect(s.ScreenRect(child), {{170, 560}, {530, 900}}, "child with margins 10 20 30 40");

    // A plain object (no rectangle of its own) spans its parent; its children lay out in that.
    engine::SceneObject& group = s.world.CreateObject("Group", &panel);
    engine::SceneObject& inner = s.Element("Inner", &group, {100, 100}, {0, 0}, {0, 0});
    // The lower left anchor lands on the panel's corner (160, 540), which shows that the group
    // passed the panel's rectangle on.
    ExpectRect(s.ScreenRect(inner), {{160, 540}, {260, 640}}, "inside a plain object");

    // Hidden objects and everything under them are not laid out.
    panel.SetActive(false);
    // The child is active itself; its hidden parent is what leaves it without a rectangle.
    EXPECT_FALSE(s.ui.ScreenRect(child).has_value());
}

TEST(UiLayoutTest, TheCanvasScalesTheReferenceLayoutToAnyScreen) {
    struct Case {
        Vec2 screen;
        CanvasScaleMode mode;
        float match;
        // Comes from the ratios of the screen to the 720 x 1280 reference. At 1280 x 720 these are
        // 1.7778 and 0.5625: Expand takes the smaller, so the whole layout fits, and Shrink the
        // larger. At 1440 x 1280 they are 2 and 1: a match of 1 takes the height's 1, and 0.5
        // blends them by powers, the square root of 2 x 1 = 1.4142.
        float scale;
    } cases[] = {
        {{720, 1280}, CanvasScaleMode::Expand, 0, 1.0f},
        {{1440, 2560}, CanvasScaleMode::Expand, 0, 2.0f},
        {{360, 640}, CanvasScaleMode::Expand, 0, 0.5f},
        {{1280, 720}, CanvasScaleMode::Expand, 0, 0.5625f},
        {{1280, 720}, CanvasScaleMode::Shrink, 0, 1.7778f},
        {{1440, 1280}, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1.4142f},
        {{1440, 1280}, CanvasScaleMode::MatchWidthOrHeight, 1, 1.0f},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        s.canvas.SetScaleMode(c.mode);
        s.canvas.SetMatch(c.match);
        s.ui.SetScreenSize(c.screen);
        const float scale = s.canvas.ScaleFor(c.screen);
        EXPECT_NEAR(scale, c.scale, 1e-3f) << c.screen.x << "x" << c.screen.y;
        // A centred element stays centred and scales with the canvas; a corner one keeps its corner.
        engine::SceneObject& centred = s.Element("Centred", nullptr, {200, 100});
        engine::SceneObject& corner = s.Element("Corner", nullptr, {100, 100}, {0, 0}, {1, 1});
        const Vec2 mid = c.screen * 0.5f;
        // Sizes are in reference units and screen positions in pixels, so the half size is
        // multiplied by the scale but the middle of the screen is not.
        ExpectRect(s.ScreenRect(centred), {mid - Vec2(100, 50) * scale, mid + Vec2(100, 50) * scale},
                   "centred");
        ExpectRect(s.ScreenRect(corner), {c.screen - Vec2(100) * scale, c.screen}, "corner");
    }
}

TEST(UiLayoutTest, ASafeAreaFitterKeepsItsElementClearOfTheNotches) {
    UiTestScene s;
    engine::SceneObject& safe = s.world.CreateObject("Safe", &s.canvasObject);
    safe.AddComponent<RectTransform>().SetSizeDelta(Vec2(10, 10));  // not used
    safe.AddComponent<engine::SafeAreaFitter>();
    engine::SceneObject& topBar = s.world.CreateObject("TopBar", &safe);
    auto& bar = topBar.AddComponent<RectTransform>();
    // Spans the full width of its parent's top edge, so it moves down whenever the fitter lowers
    // that edge.
    bar.SetAnchors(Vec2(0, 1), Vec2(1, 1));
    bar.SetPivot(Vec2(0.5f, 1));
    bar.SetSizeDelta(Vec2(0, 100));

    ExpectRect(s.ScreenRect(safe), {{0, 0}, {720, 1280}}, "no notch");
    s.ui.SetSafeArea({{0, 100}, {720, 1200}});
    ExpectRect(s.ScreenRect(safe), {{0, 100}, {720, 1200}}, "the platform's safe area");
    // Hangs from the safe area's top: 1200 - 100 = 1100.
    ExpectRect(s.ScreenRect(topBar), {{0, 1100}, {720, 1200}}, "a bar under the notch");
    s.canvas.SetSafeAreaInsets(engine::Vec4(0, 0, 0, 130));  // a notch the designer previews
    // The inset counts from the screen's edge, not from the safe area: 1280 - 130 = 1150 is below
    // the platform's 1200, so the tighter of the two wins. The bottom keeps the platform's 100.
    ExpectRect(s.ScreenRect(safe), {{0, 100}, {720, 1150}}, "with the canvas's insets too");
    s.ui.SetScreenSize(Vec2(1440, 2560));
    // The safe area is given in pixels, so it is set anew for the new screen. The inset is in
    // canvas units: at scale 2 it becomes 260, and 2560 - 260 = 2300 is tighter than 2400.
    s.ui.SetSafeArea({{0, 200}, {1440, 2400}});
    ExpectRect(s.ScreenRect(safe), {{0, 200}, {1440, 2300}}, "insets scale with the canvas");
}

TEST(UiLayoutTest, AGridPlacesItsChildrenInRowsAndFitsItsHeightToThem) {
    UiTestScene s;
    // Anchored and pivoted at the top centre, so its top stays at 1280 - 100 = 1180 and a fitted
    // height grows downwards. The height of 0 given here is replaced by the grid.
    engine::SceneObject& content = s.Element("Content", nullptr, {400, 0}, {0, -100}, {0.5f, 1});
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.SetCellSize(Vec2(100, 100));
    grid.SetSpacing(Vec2(10, 10));
    grid.SetColumns(3);
    grid.SetFitHeight(true);
    // Created with a size of 1 x 1, which the grid's cell size overrides.
    engine::SceneObject* cells[5];
    for (int i = 0; i < 5; ++i)
        cells[i] = &s.Element("Cell " + std::to_string(i), &content, {1, 1});
    // Content: x 160..560, top at 1180; rows of 3 (width 320, from x 200) and 2 (width 210, from 255).
    ExpectRect(s.ScreenRect(content), {{160, 1180 - 210}, {560, 1180}}, "fitted to two rows");
    // The row is 3 x 100 + 2 x 10 = 320 wide, and half of the 80 left over puts its start at 160 +
    // 40 = 200.
    ExpectRect(s.ScreenRect(*cells[0]), {{200, 1080}, {300, 1180}}, "first cell");
    ExpectRect(s.ScreenRect(*cells[2]), {{420, 1080}, {520, 1180}}, "third cell");
    // Two cells take 210, so this row starts at 160 + 95 = 255. Its top is 1180 less one cell and
    // one gap, 1070.
    ExpectRect(s.ScreenRect(*cells[3]), {{255, 970}, {355, 1070}}, "second row, centred");
    cells[1]->SetActive(false);  // hidden cells leave no gap
    cells[4]->SetActive(false);
    ExpectRect(s.ScreenRect(*cells[2]), {{310, 1080}, {410, 1180}}, "moved up into the gap");
    // Cells 0, 2 and 3 are left and fill one row of three, so this one takes the third place.
    ExpectRect(s.ScreenRect(*cells[3]), {{420, 1080}, {520, 1180}}, "moved up a row");
    // The fitted height shrinks from 2 x 100 + 10 to 100, and the top stays where it was.
    ExpectRect(s.ScreenRect(content), {{160, 1080}, {560, 1180}}, "one row left");
}

}  // namespace
}  // namespace ui_test
