/*
 * Checks which elements a touch at a given point finds, and in what order. Most checks go through
 * a helper that turns the hits into names, topmost first, so an expected list reads from front to
 * back. The rest ask whether a touch at a point gets to a given element, or whether the input
 * system counts a finger as being over the UI. The tests change groups, masks, flags and sort
 * orders between queries and expect the next answer to follow at once.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::Vec2;

// Keeps the order of HitTest, topmost first; an empty result means that the point belongs to
// nobody.
std::vector<std::string> NamesUnder(UiTestScene& s, Vec2 point) {
    std::vector<std::string> names;
    for (const engine::UiHit& hit : s.ui.HitTest(point))
        names.push_back(hit.object->Name());
    return names;
}

// Panel (full screen) > Button (centre 200 x 100) > Label (text); a Popup after the panel, over it.
struct Screen : UiTestScene {
    engine::SceneObject& panel = Element("Panel", nullptr, {720, 1280});
    engine::SceneObject& button = Element("Button", &panel, {200, 100});
    engine::SceneObject& label = Element("Label", &button, {200, 100});
    // Centred on (360, 940), so it covers y 790 to 1090 and leaves the button, at y 590 to 690,
    // uncovered.
    engine::SceneObject& popup = Element("Popup", nullptr, {300, 300}, {0, 300});
    Screen() {
        panel.AddComponent<engine::Image>();
        button.AddComponent<engine::Image>();
        label.AddComponent<engine::Text>().SetText("OK");  // text is not a raycast target by default
        popup.AddComponent<engine::Image>();
    }
};

TEST(UiHitTestTest, FindsEveryTargetUnderThePointTopmostFirst) {
    Screen s;
    EXPECT_EQ(NamesUnder(s, {360, 640}), (std::vector<std::string>{"Button", "Panel"}));
    EXPECT_EQ(NamesUnder(s, {360, 940}), (std::vector<std::string>{"Popup", "Panel"}));
    EXPECT_EQ(NamesUnder(s, {10, 10}), (std::vector<std::string>{"Panel"}));
    s.label.GetComponent<engine::Text>()->SetRaycastTarget(true);
    EXPECT_EQ(NamesUnder(s, {360, 640}), (std::vector<std::string>{"Label", "Button", "Panel"}));

    // A later canvas draws over an earlier one; a higher sort order over both.
    engine::SceneObject& overlayObject = s.world.CreateObject("Overlay");
    overlayObject.AddComponent<engine::Canvas>();
    overlayObject.AddComponent<engine::Image>();
    EXPECT_EQ(NamesUnder(s, {10, 10}), (std::vector<std::string>{"Overlay", "Panel"}));
    // This is the scene's own canvas: raised to 1, it passes the overlay, which had been on top
    // for coming later.
    s.canvas.SetSortOrder(1);
    EXPECT_EQ(NamesUnder(s, {10, 10}), (std::vector<std::string>{"Panel", "Overlay"}));

    // Hidden objects, disabled graphics and points outside the screen find nothing of theirs.
    overlayObject.SetActive(false);
    s.button.GetComponent<engine::Image>()->SetEnabled(false);
    // Disabling the button's image takes out that graphic alone; its child, the label, is still
    // found.
    EXPECT_EQ(NamesUnder(s, {360, 640}), (std::vector<std::string>{"Label", "Panel"}));
    // Left of the screen's edge at x 0.
    EXPECT_TRUE(NamesUnder(s, {-5, 640}).empty());
}

TEST(UiHitTestTest, AnElementIsReachedOnlyWhereATouchOnTheScreenFindsItFirst) {
    Screen s;
    EXPECT_TRUE(s.ui.Reaches(s.button, {360, 640})) << "through its label, which takes no touches";
    EXPECT_TRUE(s.ui.Reaches(s.panel, {360, 640})) << "through the button inside it";
    EXPECT_TRUE(s.ui.Reaches(s.popup, {360, 940}));
    EXPECT_FALSE(s.ui.Reaches(s.panel, {360, 940})) << "the popup over it takes the touch";
    // A button slid half past the top edge: its part on the screen is reached, the rest never.
    engine::SceneObject& high = s.Element("High", &s.panel, {100, 100}, {0, 660});
    high.AddComponent<engine::Image>();
    // High is centred at y 640 + 660 = 1300 and spans 1250 to 1350. The screen ends at 1280, so
    // 1275 is on both, while 1300 is inside the element but off the screen.
    EXPECT_TRUE(s.ui.Reaches(high, {360, 1275}));
    EXPECT_FALSE(s.ui.Reaches(high, {360, 1300}));
}

TEST(UiHitTestTest, ACanvasGroupThatDoesNotBlockLetsTouchesThroughEverythingUnderIt) {
    Screen s;
    auto& group = s.panel.AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_TRUE(NamesUnder(s, {360, 640}).empty()) << "the button inside the group is not there for touches";
    // The popup is a sibling of the panel, outside the group, so it goes on taking touches.
    EXPECT_EQ(NamesUnder(s, {360, 940}), (std::vector<std::string>{"Popup"}));
    // An inner group cannot switch blocking back on.
    s.button.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(true);
    EXPECT_TRUE(NamesUnder(s, {360, 640}).empty());
    group.SetBlocksRaycasts(true);
    // With the outer group blocking again, the inner group's setting no longer stands against
    // anything and both targets are back.
    EXPECT_EQ(NamesUnder(s, {360, 640}), (std::vector<std::string>{"Button", "Panel"}));
}

TEST(UiHitTestTest, AMaskClipsWhereItsChildrenCanBeTouched) {
    UiTestScene s;
    engine::SceneObject& viewport = s.Element("Viewport", nullptr, {200, 200});
    viewport.AddComponent<engine::RectMask>();
    // Tall spans y 340 to 940, but the viewport shows 540 to 740: the point at 700 is in both, the
    // one at 800 in Tall alone.
    engine::SceneObject& tall = s.Element("Tall", &viewport, {100, 600});
    tall.AddComponent<engine::Image>();
    EXPECT_EQ(NamesUnder(s, {360, 700}), (std::vector<std::string>{"Tall"}));
    EXPECT_TRUE(NamesUnder(s, {360, 800}).empty()) << "outside the viewport the child is clipped away";
}

TEST(UiHitTestTest, InputCountsAPointerOverTheUiOnlyOnARaycastTarget) {
    Screen s;
    s.input.PressFinger(0, {360, 640});
    s.input.PressFinger(1, {10, 10});
    // The presses are queued, and this frame hands them to the input state before it is asked
    // about them.
    s.h.StepFrames(1);
    EXPECT_TRUE(s.input.IsPointerOverUI(0));
    // At (10, 10) the panel's image is the one target, so clearing its flag leaves finger 1 over
    // nothing.
    s.panel.GetComponent<engine::Image>()->SetRaycastTarget(false);
    EXPECT_FALSE(s.input.IsPointerOverUI(1)) << "nothing but a plain picture under finger 1";
    // Finger 0 is still down and no frame is stepped: the query looks at the UI again and does not
    // repeat what was found at the press.
    s.panel.SetActive(false);
    EXPECT_FALSE(s.input.IsPointerOverUI(0)) << "the answer follows the UI as it is now";
}

}  // namespace
}  // namespace ui_test
