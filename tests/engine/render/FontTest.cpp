/*
 * Checks the baked default font, its text measuring and layout, and the errors for files that
 * cannot be loaded. Measure and Layout take UTF-8 text and a pixel size, and scale from the one
 * baked atlas. Text they cannot show falls back to the question mark, so its width serves as the
 * reference for telling a real glyph from a replacement.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Font.h"

namespace render_test {
namespace {

using engine::Font;

class FontTest : public ::testing::Test {
  protected:
    std::shared_ptr<Font> font;
    void SetUp() override {
        std::string error;
        font = Font::Default(error);
        ASSERT_TRUE(font) << error;
    }
};

TEST_F(FontTest, DefaultFontBakesEveryGlyphIntoItsAtlas) {
    std::string unused;
    // A second call gives the same object while the first is held, so the atlas is shared and not
    // baked again.
    EXPECT_EQ(font.get(), Font::Default(unused).get());
    EXPECT_LE(font->AtlasWidth(), 1024);
    EXPECT_LE(font->AtlasHeight(), 1024);
    // The atlas has one byte per pixel. The cast makes the product a size_t, like the size it is
    // compared with.
    ASSERT_EQ(font->AtlasPixels().size(), static_cast<size_t>(font->AtlasWidth()) * font->AtlasHeight());
    // Counts pixels above half coverage, so that a blank or nearly blank atlas fails.
    size_t inked = 0;
    for (uint8_t p : font->AtlasPixels())
        inked += p > 128;
    EXPECT_GT(inked, 10000u);
    // The pixel height spans ascender to descender; a capital takes a little under two thirds.
    const float cap = font->CapHeight(100.0f);
    EXPECT_GT(cap, 55.0f);
    EXPECT_LT(cap, 70.0f);
}

TEST_F(FontTest, LayoutAdvancesAlongTheBaselineAndScalesWithTheSize) {
    const float w = font->Measure("W", 40.0f);
    EXPECT_GT(w, 20.0f);
    // Widths add up and scale linearly: two letters at 40 give 2w, and the same two at 80 give 4w.
    EXPECT_FLOAT_EQ(font->Measure("WW", 40.0f), 2.0f * w);
    EXPECT_FLOAT_EQ(font->Measure("WW", 80.0f), 4.0f * w);
    EXPECT_LT(font->Measure("ii", 40.0f), font->Measure("WW", 40.0f));
    EXPECT_EQ(font->Measure("", 40.0f), 0.0f);

    const auto quads = font->Layout("x2 H", 64.0f);
    // Four characters give three quads, so index 2 below is the H.
    ASSERT_EQ(quads.size(), 3u);  // the space has no ink
    for (size_t i = 1; i < quads.size(); ++i)
        EXPECT_GT(quads[i].min.x, quads[i - 1].min.x);
    // One pixel of slack, as the last glyph's ink need not end exactly at its advance.
    EXPECT_LE(quads.back().max.x, font->Measure("x2 H", 64.0f) + 1.0f);
    // H sits on the baseline and stands one capital high; atlas rows run top down.
    EXPECT_NEAR(quads[2].min.y, 0.0f, 3.0f);
    EXPECT_NEAR(quads[2].max.y, font->CapHeight(64.0f), 3.0f);
    // The quad's min is its lower edge, which lies further down the atlas and so has the larger v.
    EXPECT_GT(quads[2].uvMin.y, quads[2].uvMax.y);
    EXPECT_LT(quads[2].uvMin.x, quads[2].uvMax.x);
}

TEST_F(FontTest, CharactersOutsideTheAtlasAndBrokenUtf8DrawAsQuestionMarks) {
    const float question = font->Measure("?", 50.0f);
    EXPECT_FLOAT_EQ(font->Measure("\xE2\x82\xAC", 50.0f), question);  // U+20AC
    // The byte 0xFF cannot start a UTF-8 sequence, and 0xC3 needs a second byte that does not
    // come. Each counts as one replaced character.
    EXPECT_FLOAT_EQ(font->Measure("\xFF", 50.0f), question);
    EXPECT_FLOAT_EQ(font->Measure("\xC3", 50.0f), question);  // cut short
    EXPECT_GT(font->Measure("\xC3\xA9", 50.0f), 0.0f);        // é is in the atlas
    EXPECT_NE(font->Measure("\xC3\xA9", 50.0f), question);
}

// The symbols the screens put beside their words are baked with the letters.
TEST_F(FontTest, ThePlaySignStarsTicksAndCrossesHaveTheirOwnGlyphs) {
    const float question = font->Measure("?", 50.0f);
    for (const char* symbol : {"\xE2\x96\xB6", "\xE2\x98\x85", "\xE2\x9C\x93", "\xE2\x9C\x95"}) {  // ▶ ★ ✓ ✕
        // Each symbol is one character of three bytes. A width unlike that of "?" shows that it
        // was not replaced, which a width above zero alone would not.
        EXPECT_GT(font->Measure(symbol, 50.0f), 0.0f) << symbol;
        EXPECT_NE(font->Measure(symbol, 50.0f), question) << symbol;
        EXPECT_EQ(font->Layout(symbol, 50.0f).size(), 1u) << symbol << " has ink";
    }
}

TEST(FontLoadTest, AFileThatIsNoFontGivesAnErrorNotAFont) {
    const auto folder = std::filesystem::temp_directory_path() / "upright_font_test";
    std::filesystem::create_directories(folder);
    const auto junk = folder / "junk.ttf";
    std::ofstream(junk) << "this is not a font at all";
    // The junk file appears twice: with a height of 0 the error names the height and not the
    // contents, so the height is checked before the font data is judged.
    struct Case {
        std::filesystem::path file;
        float height;
        const char* message;
    } cases[] = {
        {junk, 64.0f, "is not a TrueType font"},
        {folder / "missing.ttf", 64.0f, "cannot be read"},
        {junk, 0.0f, "a baked height must lie in 4..256 pixels"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Font::Load(c.file, c.height, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace render_test
