/*
 * Types into a text field through simulated input and checks its text, its focus and the events it
 * sends. A tap focuses the field, typed characters are filtered into its text and shown by the
 * label, and Return, Escape, a press elsewhere or hiding the object ends the edit. Two listeners
 * record the change and end events in order, so tests compare whole histories. Input is queued
 * first and takes effect when a frame is stepped, which the Type and Key helpers do themselves.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::InputContentType;
using engine::Vec2;

struct FieldScene : UiTestScene {
    engine::SceneObject& object = Element("Field", nullptr, {400, 80});
    engine::SceneObject& label = Element("Label", &object, {380, 70});
    engine::SceneObject& hint = Element("Hint", &object, {380, 70});
    engine::Text& text = label.AddComponent<engine::Text>();
    engine::Text& placeholder = hint.AddComponent<engine::Text>();
    engine::InputField& field = object.AddComponent<engine::InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    FieldScene() {
        object.AddComponent<engine::Image>();
        placeholder.SetText("enter a number");
        // The field does no drawing of its text itself: it writes to this label, and it enables
        // the placeholder while there is nothing to show.
        field.SetTextComponent(&text);
        field.SetPlaceholder(&placeholder);
        field.OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field.OnEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // The whole string arrives in one frame, so it gives one change event however many characters
    // it has.
    void Type(std::string_view typed) {
        input.TypeText(typed);
        h.StepFrames(1);
    }
    // Press and release fall in the same frame, and the field must still notice the key.
    void Key(engine::Key key) {
        input.PressKey(key);
        input.ReleaseKey(key);
        h.StepFrames(1);
    }
};

const Vec2 kOnField{360, 640};

TEST(InputFieldTest, AClickFocusesItTypedTextGoesInAndReturnEndsTheEdit) {
    FieldScene s;
    s.Type("ignored");
    EXPECT_EQ(s.field.GetText(), "") << "not focused: typing goes nowhere";
    EXPECT_TRUE(s.placeholder.Enabled());
    s.Tap(kOnField);
    ASSERT_TRUE(s.field.IsFocused());
    s.Type("12");
    s.Type("3");
    EXPECT_EQ(s.field.GetText(), "123");
    EXPECT_EQ(s.text.GetText(), "123");
    EXPECT_FALSE(s.placeholder.Enabled());
    // Two calls of Type, two events, each with the full text so far and not just the new part.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"12", "123"}));
    s.Key(engine::Key::Return);
    EXPECT_FALSE(s.field.IsFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"123"}));
    s.Type("4");
    EXPECT_EQ(s.field.GetText(), "123");
}

TEST(InputFieldTest, EachContentTypeKeepsOnlyWhatItAllows) {
    struct Case {
        InputContentType type;
        // Counted in characters; 0 means no limit.
        int limit;
        const char* typed;
        // Characters that do not fit are dropped one by one and the rest is kept. In "-12a3-" the
        // minus is allowed at the start but not at the end, giving "-123"; in "-1.5.2x" the second
        // point and the letter go, giving "-1.52".
        const char* kept;
    } cases[] = {
        {InputContentType::IntegerNumber, 0, "-12a3-", "-123"},
        {InputContentType::IntegerNumber, 0, "4-5", "45"},
        {InputContentType::DecimalNumber, 0, "-1.5.2x", "-1.52"},
        {InputContentType::Alphanumeric, 0, "ab C1_!é", "abC1"},
        {InputContentType::Standard, 0, "a\tb\nc é", "abc é"},
        {InputContentType::Standard, 3, "héllo", "hél"},  // characters, not bytes
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no text or focus carries over.
        FieldScene s;
        s.field.SetContentType(c.type);
        s.field.SetCharacterLimit(c.limit);
        s.Tap(kOnField);
        s.Type(c.typed);
        EXPECT_EQ(s.field.GetText(), c.kept) << c.typed;
        s.field.SetText(c.typed);
        EXPECT_EQ(s.field.GetText(), c.kept) << "code's text obeys the same rules: " << c.typed;
    }
}

TEST(InputFieldTest, BackspaceErasesWholeCharactersAndEscapeRestoresTheText) {
    FieldScene s;
    // Sets the text an edit will start from without sending a change event, which keeps the
    // history empty.
    s.field.SetTextWithoutNotify("ab");
    EXPECT_TRUE(s.changes.empty());
    s.Tap(kOnField);
    s.Type("cé");
    // Backspace comes in as a character of the typed text, not as a key.
    s.Type("\b");
    EXPECT_EQ(s.field.GetText(), "abc") << "the two bytes of é go together";
    // The text is "abc": three backspaces empty it, the fourth finds nothing to erase, and then x
    // goes in.
    s.Type("\b\b\b\bx");
    EXPECT_EQ(s.field.GetText(), "x") << "erasing an empty text does nothing";
    s.Key(engine::Key::Escape);
    EXPECT_EQ(s.field.GetText(), "ab") << "as it was when the edit began";
    EXPECT_FALSE(s.field.IsFocused());
    // The end event comes after the text is put back, so it reports "ab" and not the abandoned
    // "x".
    EXPECT_EQ(s.ends, (std::vector<std::string>{"ab"}));
}

TEST(InputFieldTest, APressElsewhereOrHidingTheFieldEndsTheEdit) {
    FieldScene s;
    s.Tap(kOnField);
    s.Type("7");
    // The field covers x 160 to 560 and y 600 to 680, so this tap is well outside it.
    s.Tap({50, 50});
    EXPECT_FALSE(s.field.IsFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"7"}));

    s.Tap(kOnField);
    s.object.SetActive(false);
    // The field's focus is checked after a frame has run with the object hidden.
    s.h.StepFrames(1);
    EXPECT_FALSE(s.field.IsFocused());
    // One end event from the tap elsewhere and one from hiding the field.
    EXPECT_EQ(s.ends.size(), 2u);
}

TEST(InputFieldTest, WhileFocusedACaretIsDrawnAfterTheText) {
    std::string error;
    const std::shared_ptr<engine::Font> font = engine::Font::Default(error);
    ASSERT_TRUE(font) << error;
    FieldScene s;
    s.field.SetText("42");
    // Gives the vertex count of the label's item and the x of its last vertex. Both returns must
    // have the same pair type, since the lambda's return type is deduced from them.
    auto textVertices = [&] {
        engine::UiDrawList list;
        s.ui.BuildDrawList(list, font.get());
        for (const auto& item : list.Items())
            if (item.source == &s.text)
                return std::pair(item.count, list.Vertices()[item.first + item.count - 1].position.x);
        return std::pair(0u, 0.0f);
    };
    // Unfocused, the last vertex belongs to the glyph of "2"; once focused it belongs to the
    // caret, which is added to the same item after the glyphs.
    const auto [unfocused, lastX] = textVertices();
    s.Tap(kOnField);
    const auto [focused, caretX] = textVertices();
    EXPECT_EQ(focused, unfocused + 6) << "one quad more";
    EXPECT_GT(caretX, lastX) << "to the right of the last glyph";
}

}  // namespace
}  // namespace ui_test
