/*
 * Drives a button with simulated touches and checks when it counts a click, how it looks meanwhile
 * and who hears about it. The scene puts an Image and a Button on one object, and its constructor
 * registers a listener that adds to a shared counter. Touches go in through the scene's input
 * helpers and come out as that counter, while the look is read from the image's state tint after a
 * draw list has been built. Counts add up within a test, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::Vec2;
using engine::Vec4;

struct ButtonScene : UiTestScene {
    engine::SceneObject& object = Element("Button", nullptr, {200, 100});
    engine::Image& image = object.AddComponent<engine::Image>();
    engine::Button& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    ButtonScene() {
        button.OnClick().AddListener([this] { ++clicks; });
    }
    // The list itself is thrown away; the tests build it so that the image's state tint is up to
    // date before they read it.
    void DrawUi() {
        engine::UiDrawList list;
        ui.BuildDrawList(list, nullptr);
    }
};

const Vec2 kInside{360, 640};
// The button covers x 260 to 460 and y 590 to 690, so this point misses it by height alone.
const Vec2 kOutside{360, 900};

TEST(ButtonTest, AClickIsAPressAndAReleaseOverTheButton) {
    ButtonScene s;
    s.Press(kInside);
    EXPECT_EQ(s.clicks, 0) << "nothing on the press";
    s.Release();
    EXPECT_EQ(s.clicks, 1);

    s.Press(kInside);
    s.MoveTo(kOutside);
    s.Release();
    EXPECT_EQ(s.clicks, 1) << "released off the button: no click";

    s.Press(kInside);
    s.MoveTo(kOutside);
    s.MoveTo(kInside + Vec2(5, 0));
    s.Release();
    EXPECT_EQ(s.clicks, 2) << "back over it before the release";

    s.Press(kOutside);
    s.MoveTo(kInside);
    s.Release();
    EXPECT_EQ(s.clicks, 2) << "a press that began elsewhere is not the button's";

    // A press and release between two frames is still one click.
    s.input.PressFinger(0, kInside);
    s.input.ReleaseFinger(0);
    // Both events were queued with no frame between them, so the frames stepped here must still
    // see the press as well as the release.
    s.h.StepFrames(2);
    EXPECT_EQ(s.clicks, 3);
}

TEST(ButtonTest, WhilePressedItShowsItsPressedLookAndScale) {
    ButtonScene s;
    s.button.SetColors(Vec4(1), Vec4(0.5f, 0.5f, 0.5f, 1), Vec4(0.2f));
    s.button.SetPressedScale(0.9f);
    s.Press(kInside);
    s.DrawUi();
    EXPECT_EQ(s.image.StateTint(), Vec4(0.5f, 0.5f, 0.5f, 1));
    const engine::UiRect pressed = s.ScreenRect(s.object);
    // 200 wide at a pressed scale of 0.9 gives 180.
    EXPECT_NEAR(pressed.Size().x, 180.0f, 1e-3f);
    s.MoveTo(kOutside);
    s.DrawUi();
    EXPECT_EQ(s.image.StateTint(), Vec4(1)) << "pointer off the button: normal look";
    s.Release();
    EXPECT_NEAR(s.ScreenRect(s.object).Size().x, 200.0f, 1e-3f);
}

TEST(ButtonTest, ANonInteractableButtonTakesTheTouchButNeverClicks) {
    ButtonScene s;
    auto& group = s.object.AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    s.Tap(kInside);
    EXPECT_EQ(s.clicks, 0);
    s.DrawUi();
    EXPECT_EQ(s.image.StateTint(), Vec4(0.6f, 0.6f, 0.6f, 0.5f)) << "the disabled look";
    s.input.PressFinger(0, kInside);
    s.h.StepFrames(1);
    EXPECT_TRUE(s.input.IsPointerOverUI(0)) << "the touch is still the UI's, not the game's";
    s.Release();

    // From here the group allows input and the button's own flag is the one that refuses it, for
    // touches and for Click() from code alike.
    group.SetInteractable(true);
    s.button.SetInteractable(false);
    s.Tap(kInside);
    s.button.Click();
    EXPECT_EQ(s.clicks, 0);
    s.button.SetInteractable(true);
    s.Tap(kInside);
    s.button.Click();
    // One click from the tap and one from Click().
    EXPECT_EQ(s.clicks, 2);
}

TEST(ButtonTest, ListenersAddedAndRemovedByCode) {
    ButtonScene s;
    std::vector<int> order;
    // The returned handle is what RemoveListener needs later. The scene's own counting listener
    // was added earlier and stays, so clicks still rises with each tap.
    const auto first = s.button.OnClick().AddListener([&] { order.push_back(1); });
    s.button.OnClick().AddListener([&] { order.push_back(2); });
    s.Tap(kInside);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(s.button.OnClick().RemoveListener(first));
    // A handle works once: removing it again changes nothing and returns false.
    EXPECT_FALSE(s.button.OnClick().RemoveListener(first));
    s.Tap(kInside);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(s.clicks, 2);

    // A click that hides the button's screen (a screen closing itself) ends cleanly.
    s.button.OnClick().AddListener([&] { s.object.SetActive(false); });
    s.Tap(kInside);
    EXPECT_EQ(s.clicks, 3);
    // The object is inactive now, so this tap finds no button and the count stays at 3.
    s.Tap(kInside);
    EXPECT_EQ(s.clicks, 3);
}

}  // namespace
}  // namespace ui_test
