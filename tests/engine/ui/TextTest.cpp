/*
 * Checks the text component at three levels: the fields read from a scene's content, the strings
 * built from numbers, and the placing of lines in a rectangle. The placing test needs neither a
 * world nor a canvas, as it hands a font and a rectangle straight to Place. Its expected positions
 * come from the font's own measurements, so they hold for whatever default font is loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/MemoryLogSink.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::Text;
using engine::TextAlignment;
using engine::TextVerticalAlignment;
using engine::UiRect;
using engine::Vec2;
using engine::Vec4;

// The font is static: it is loaded on the first call and shared afterwards, so the reference stays
// good after the function returns.
const engine::Font& DefaultFont() {
    std::string error;
    static std::shared_ptr<engine::Font> font = engine::Font::Default(error);
    EXPECT_TRUE(font) << error;
    return *font;
}

TEST(UiTextTest, AScreenLayoutReadsEveryFieldFromContent) {
    UiTestScene s;
    // Built before the load, so that the warnings logged while the scene is read are counted.
    engine::MemoryLogSink log;
    ASSERT_TRUE(s.h.Load("scenes/hud"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    engine::SceneObject& score = *s.world.FindObject("Score");
    const Text& text = *score.GetComponent<Text>();
    EXPECT_EQ(text.GetText(), "Level 3");
    EXPECT_EQ(text.FontSize(), 64.0f);
    EXPECT_EQ(text.Color(), Vec4(1, 1, 0, 1));
    EXPECT_EQ(text.Alignment(), TextAlignment::Right);
    EXPECT_EQ(text.VerticalAlignment(), TextVerticalAlignment::Top);
    EXPECT_TRUE(text.Wrap());
    EXPECT_EQ(text.OutlineColor(), Vec4(0, 0, 0, 0.8f));
    EXPECT_EQ(text.ShadowColor(), Vec4(0, 0, 0, 0.5f));
    const UiRect rect = s.ui.ScreenRect(score).value();
    // The upper right corner is inset by 40 and 60 from that of the 720 x 1280 screen, at (680,
    // 1220). With the size below, the rectangle spans x 380..680 and y 1140..1220.
    EXPECT_EQ(rect.max, Vec2(720 - 40, 1280 - 60));
    EXPECT_EQ(rect.Size(), Vec2(300, 80));

    engine::SceneObject& play = *s.world.FindObject("Play");
    EXPECT_EQ(play.GetComponent<engine::Image>()->CornerRadius(), 30.0f);
    EXPECT_EQ(play.GetComponent<engine::Image>()->BorderWidth(), 4.0f);
    // UiTestScene creates an object of this name too but sets no sort order on it, so the 2 is
    // expected from the canvas in the content.
    EXPECT_EQ(s.world.FindObject("Canvas")->GetComponent<engine::Canvas>()->SortOrder(), 2);
}

TEST(UiTextTest, NumbersGoInThroughCompositeFormats) {
    UiTestScene s;
    Text& text = s.Element("Label", nullptr, {300, 80}).AddComponent<Text>();
    // With no pattern set, the number stands alone. SetFormatString keeps a pattern for later
    // SetValue calls, while SetFormat takes the pattern and the number together.
    text.SetValue(42);
    EXPECT_EQ(text.GetText(), "42");
    text.SetFormatString("LEVEL {0}");
    text.SetValue(7);
    EXPECT_EQ(text.GetText(), "LEVEL 7");
    text.SetFormat("{0}%", 45);
    EXPECT_EQ(text.GetText(), "45%");
    text.SetFormat("x{0}", 2);
    EXPECT_EQ(text.GetText(), "x2");
}

TEST(UiTextTest, LinesAlignInTheRectangleAndWrapBetweenWords) {
    Text text;
    text.SetFontSize(40);
    text.SetText("COINS");
    const engine::Font& font = DefaultFont();
    const UiRect rect{{0, 0}, {400, 200}};
    // Measured at the size the text uses, so that the expected left edges of the centred and
    // right-aligned line follow from it.
    const float width = font.Measure("COINS", 40);
    struct Case {
        TextAlignment h;
        TextVerticalAlignment v;
        float x;
        float capTop;  // top of the capitals
    } cases[] = {
        {TextAlignment::Left, TextVerticalAlignment::Top, 0, 200},
        {TextAlignment::Center, TextVerticalAlignment::Middle, 200 - width / 2, 100 + font.CapHeight(40) / 2},
        {TextAlignment::Right, TextVerticalAlignment::Bottom, 400 - width, font.CapHeight(40)},
    };
    for (const Case& c : cases) {
        text.SetAlignment(c.h);
        text.SetVerticalAlignment(c.v);
        const Text::Placed& placed = text.Place(font, rect);
        EXPECT_NEAR(placed.lineX[0], c.x, 1e-3f);
        EXPECT_NEAR(placed.firstBaseline.y + font.CapHeight(40), c.capTop, 1e-3f);
    }

    text.SetText("tap to jump over the blocks");
    text.SetWrap(true);
    const Text::Placed& wrapped = text.Place(font, {{0, 0}, {260, 200}});
    // More than one line proves that wrapping took place, which gives the width check below its
    // meaning.
    ASSERT_GT(wrapped.layout->Lines().size(), 1u);
    for (const auto& line : wrapped.layout->Lines())
        EXPECT_LE(line.width, 260.0f);
    text.SetText("first\nsecond");
    text.SetWrap(false);
    EXPECT_EQ(text.Place(font, rect).layout->Lines().size(), 2u) << "a line break always breaks";

    // Wrapping is still off from the step before, so the digits stay on one line and have to
    // shrink to fit.
    text.SetText("1234567890123");
    text.SetShrinkToFit(true);
    const Text::Placed& shrunk = text.Place(font, {{0, 0}, {100, 50}});
    EXPECT_NEAR(shrunk.layout->WidestLine() * shrunk.scale, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace ui_test
