/*
 * Loads a scene made of widgets and checks that the fields written in its content arrive in the
 * components. It also checks what follows from those fields: values held within their limits,
 * icons and hints shown or hidden, and a fill and a scrolled grid in the right place on the
 * screen. Get fetches the components by object name and type.
 */
#include <gtest/gtest.h>

#include "engine/core/MemoryLogSink.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

// The component belongs to the world inside `s`, so the reference is good just as long as that
// object lives. The name is printed when no object is found, to tell the many lookups apart.
template <class T>
T& Get(UiTestScene& s, const char* object) {
    engine::SceneObject* found = s.world.FindObject(object);
    EXPECT_NE(found, nullptr) << object;
    return *found->GetComponent<T>();
}

TEST(WidgetContentTest, SwitchesBarsScrollViewsAndFieldsReadEveryFieldFromContent) {
    UiTestScene s;
    engine::MemoryLogSink log;
    ASSERT_TRUE(s.h.Load("scenes/widgets"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    const auto& toggle = Get<engine::Toggle>(s, "Sound");
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(Get<engine::Image>(s, "SoundOn").Enabled()) << "the looks follow the state read";
    EXPECT_TRUE(Get<engine::Image>(s, "SoundOff").Enabled());

    const auto& slider = Get<engine::Slider>(s, "Progress");
    EXPECT_FALSE(slider.Interactable());
    EXPECT_EQ(slider.MaxValue(), 4.0f);
    EXPECT_EQ(slider.Value(), 4.0f) << "a value beyond the range is held at its end";
    EXPECT_TRUE(slider.WholeNumbers());
    EXPECT_EQ(slider.Direction(), engine::SliderDirection::RightToLeft);
    // The value is at its maximum, so the fill covers the full width of 400.
    EXPECT_EQ(s.ScreenRect(*s.world.FindObject("Fill")).Size().x, 400.0f);

    auto& scroll = Get<engine::ScrollRect>(s, "Shop");
    EXPECT_EQ(scroll.Content(), s.world.FindObject("Grid")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(scroll.MovementType(), engine::ScrollMovement::Clamped);
    // Needs a finished layout, as the setter reports false without one. At position 1 the right
    // edges of the grid and the viewport coincide.
    ASSERT_TRUE(scroll.SetHorizontalNormalizedPosition(1.0f));
    EXPECT_EQ(s.ScreenRect(*s.world.FindObject("Grid")).max.x, s.ScreenRect(*s.world.FindObject("Shop")).max.x)
        << "scrolls sideways: its right end in view";

    const auto& field = Get<engine::InputField>(s, "CoinField");
    EXPECT_EQ(field.GetText(), "123") << "the content's text obeys the field's rules";
    EXPECT_EQ(field.ContentType(), engine::InputContentType::IntegerNumber);
    EXPECT_EQ(field.CharacterLimit(), 3);
    // The text component that displays the field follows the text it accepted, and the hint is
    // hidden because the field is not empty.
    EXPECT_EQ(Get<engine::Text>(s, "CoinText").GetText(), "123");
    EXPECT_FALSE(Get<engine::Text>(s, "CoinHint").Enabled());
}

}  // namespace
}  // namespace ui_test
