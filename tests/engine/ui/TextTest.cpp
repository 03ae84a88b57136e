#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

using engine::Text;
using engine::TextAlignment;
using engine::Vec2;
using engine::Vec4;

class TextTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/ui/fixtures"};
    TextTest() { engine::RegisterUiTypes(h.Registry()); }
};

TEST_F(TextTest, ReadsItsFieldsWithTheAlignmentByName) {
    engine::MemoryLogSink log;
    ASSERT_TRUE(h.Load("scenes/hud"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    const Text& text = *h.GetWorld().FindObject("Score")->GetComponent<Text>();
    EXPECT_EQ(text.GetText(), "Level 3");
    EXPECT_EQ(text.FontSize(), 64.0f);
    EXPECT_EQ(text.Color(), Vec4(1, 1, 0, 1));
    EXPECT_EQ(text.Anchor(), Vec2(1, 1));
    EXPECT_EQ(text.Offset(), Vec2(-40, -60));
    EXPECT_EQ(text.Alignment(), TextAlignment::Right);
    EXPECT_EQ(text.OutlineColor(), Vec4(0, 0, 0, 0.8f));
}

TEST_F(TextTest, ScreenOriginPlacesTheAnchorScalesTheOffsetAndShiftsByAlignment) {
    ASSERT_TRUE(h.Load("scenes/hud"));
    const Text& right = *h.GetWorld().FindObject("Score")->GetComponent<Text>();
    struct Case {
        Vec2 screen;
        float width;
        Vec2 origin;
        float scale;
    } cases[] = {
        {{720, 1280}, 200, {720 - 40 - 200, 1280 - 60}, 1.0f},
        {{360, 640}, 200, {360 - 20 - 100, 640 - 30}, 0.5f},
        {{1080, 2560}, 100, {1080 - 80 - 200, 2560 - 120}, 2.0f},
    };
    for (const Case& c : cases) {
        float scale = 0.0f;
        const Vec2 origin = right.ScreenOrigin(c.screen, c.width, &scale);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(origin, c.origin) << c.screen.x << "x" << c.screen.y;
    }

    engine::SceneObject& object = h.GetWorld().CreateObject("Title");
    const Text& centred = object.AddComponent<Text>();  // anchor in the middle, no offset
    EXPECT_EQ(centred.ScreenOrigin(Vec2(720, 1280), 300), Vec2(360 - 150, 640));
    EXPECT_EQ(centred.ScreenOrigin(Vec2(720, 1280), 0), Vec2(360, 640));
}

}  // namespace
}  // namespace ui_test
