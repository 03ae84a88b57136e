/*
 * Checks a slider from both sides: values set by code must move the fill and the handle, and
 * touches on the bar must set the value. The bar runs from x 160 to 560, so with the starting
 * range of 0..1 a pointer at x stands for (x - 160) / 400. SliderScene wires the parts together
 * and records each notification in `changes`, which lets a test tell a real change from a repeated
 * or a quiet one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::SliderDirection;
using engine::Vec2;

// A 400 x 40 bar centred on the screen (x 160..560) with a fill area spanning it, a fill and a handle.
struct SliderScene : UiTestScene {
    engine::SceneObject& object = Element("Bar", nullptr, {400, 40});
    engine::SceneObject& area = Element("FillArea", &object, {0, 0});
    engine::SceneObject& fill = Element("Fill", &area, {0, 0});
    engine::SceneObject& handle = Element("Handle", &area, {30, 50});
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    std::vector<float> changes;
    SliderScene() {
        object.AddComponent<engine::Image>();
        // The area and the fill are made with size zero. Stretching the area over the bar gives
        // the slider the full 400 pixels to place the fill and the handle in.
        area.GetComponent<engine::RectTransform>()->Stretch();
        fill.GetComponent<engine::RectTransform>()->Stretch();
        fill.AddComponent<engine::Image>();
        handle.AddComponent<engine::Image>();
        slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
        slider.SetHandleRect(handle.GetComponent<engine::RectTransform>());
        // Added last, so `changes` starts with what the test itself does, not with the wiring
        // above.
        slider.OnValueChanged().AddListener([this](float v) { changes.push_back(v); });
    }
};

// The fill grows from the side where the direction starts, and the handle's centre sits on its
// moving edge. At 0.25 that edge is at 160 + 0.25 * 400 = 260 from left to right, and at 560 - 100
// = 460 from right to left.
TEST(SliderTest, TheFillAndTheHandleFollowTheValueHeldInItsRange) {
    struct Case {
        SliderDirection direction;
        float value;
        engine::UiRect fill;  // on screen
        Vec2 handleCentre;
    } cases[] = {
        {SliderDirection::LeftToRight, 0.25f, {{160, 620}, {260, 660}}, {260, 640}},
        {SliderDirection::LeftToRight, 1.5f, {{160, 620}, {560, 660}}, {560, 640}},  // above: held at the end
        {SliderDirection::LeftToRight, -2.0f, {{160, 620}, {160, 660}}, {160, 640}},  // below: the start
        {SliderDirection::RightToLeft, 0.25f, {{460, 620}, {560, 660}}, {460, 640}},
        {SliderDirection::BottomToTop, 0.5f, {{160, 620}, {560, 640}}, {360, 640}},
    };
    for (const Case& c : cases) {
        SliderScene s;
        s.slider.SetDirection(c.direction);
        s.slider.SetValue(c.value);
        // No frame is stepped after SetValue, so the rectangles have to be up to date as soon as
        // the value is set.
        const engine::UiRect fill = s.ScreenRect(s.fill);
        EXPECT_NEAR(fill.min.x, c.fill.min.x, 1e-3f) << c.value;
        EXPECT_NEAR(fill.max.x, c.fill.max.x, 1e-3f) << c.value;
        EXPECT_NEAR(fill.min.y, c.fill.min.y, 1e-3f) << c.value;
        EXPECT_NEAR(fill.max.y, c.fill.max.y, 1e-3f) << c.value;
        const Vec2 handle = s.ScreenRect(s.handle).Center();
        EXPECT_NEAR(handle.x, c.handleCentre.x, 1e-3f) << c.value;
        EXPECT_NEAR(handle.y, c.handleCentre.y, 1e-3f) << c.value;
    }
}

TEST(SliderTest, ListenersHearRealChangesOnlyAndANumberThatIsNoneIsIgnored) {
    SliderScene s;
    s.slider.SetValue(0.5f);
    s.slider.SetValue(0.5f);
    s.slider.SetValue(7.0f);
    s.slider.SetValue(9.0f);  // held at 1 again: no change
    // NaN compares unequal to everything, itself included, so a plain "has it changed" comparison
    // would take it for a new value and notify.
    s.slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    // Five calls, two entries: the repeated 0.5 is no change, 7 is held at 1, 9 gives 1 again, and
    // NaN is dropped.
    EXPECT_EQ(s.changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(s.slider.Value(), 1.0f);
    s.slider.SetValueWithoutNotify(0.0f);
    EXPECT_EQ(s.changes.size(), 2u);

    // The two ends are put in order, giving 0..10. The value is 0 at this point and so lies within
    // the new range.
    s.slider.SetRange(10.0f, 0.0f);  // the wrong way round
    EXPECT_EQ(s.slider.MinValue(), 0.0f);
    EXPECT_EQ(s.slider.MaxValue(), 10.0f);
    s.slider.SetWholeNumbers(true);
    // Rounded to the nearest whole number, 4, which is (4 - 0) / (10 - 0) = 0.4 of the range.
    s.slider.SetValue(3.6f);
    EXPECT_EQ(s.slider.Value(), 4.0f);
    EXPECT_NEAR(s.slider.NormalizedValue(), 0.4f, 1e-6f);
}

TEST(SliderTest, APressAndADragSetTheValueFromThePointer) {
    SliderScene s;
    // The press alone sets the value, before any movement: (260 - 160) / 400 = 0.25. In the move
    // that follows just x counts, and 460 gives 0.75 whatever the change in y.
    s.Press({260, 640});
    EXPECT_NEAR(s.slider.Value(), 0.25f, 1e-4f);
    s.MoveTo({460, 645});
    EXPECT_NEAR(s.slider.Value(), 0.75f, 1e-4f);
    s.MoveTo({900, 700});  // past the end, off the bar: held at the end
    EXPECT_NEAR(s.slider.Value(), 1.0f, 1e-4f);
    s.Release();

    // A bar that only shows progress takes no value from touches.
    s.slider.SetInteractable(false);
    // On a bar that took touches this tap would set (200 - 160) / 400 = 0.1.
    s.Tap({200, 640});
    EXPECT_NEAR(s.slider.Value(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace ui_test
