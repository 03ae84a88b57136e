/*
 * Filters, stores and shows the text of a one-line entry, and draws its caret. Text from content,
 * from code and from the keyboard goes through Accepted, which judges one character at a time
 * against what has been kept so far. Change stores a result and tells the listeners,
 * SetTextWithoutNotify stores without telling them, and both finish in Show, which brings the
 * graphics up to date. OnFocus saves the text that Escape restores, so it has to run before
 * OnKeys.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiShapes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a sequence have the bits 10xxxxxx. In the pair C3 A9, A9 & C0
// gives 80 and C3 & C0 gives C0, so only the second byte counts as a continuation.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Characters, not bytes: every byte that begins a UTF-8 sequence.
int CharacterCount(const std::string& text) {
    return int(std::count_if(text.begin(), text.end(), [](char b) { return !IsContinuation(b); }));
}

// Strips the trailing continuation bytes, then the byte that began the sequence, so no half
// character is left behind. Empty text stays empty.
void EraseLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuation(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
    DescribeSelectable(t);
    t.Field("_text", &InputField::_text);
    t.Field("_textComponent", &InputField::_textComponent);
    t.Field("_placeholder", &InputField::_placeholder);
    t.Field("_contentType", &InputField::_contentType);
    t.Field("_characterLimit", &InputField::_characterLimit);
    t.Field("_caretColor", &InputField::_caretColor);
    t.Field("_caretWidth", &InputField::_caretWidth);
}

void InputField::OnCreate() {
    // Text from content obeys the same rules as typed text.
    SetTextWithoutNotify(std::string(_text));
}

// `character` must hold at least one byte because its front is read; Accepted sees to that. A
// limit of zero or less means no limit.
bool InputField::Accepts(const std::string& current, std::string_view character) const {
    if (_characterLimit > 0 && CharacterCount(current) >= _characterLimit)
        return false;
    const char c = character.front();
    const bool ascii = static_cast<unsigned char>(c) < 0x80;
    if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
        return false;  // control characters, line breaks: a one-line field
    // Only Standard takes non-ASCII characters: their first byte is no digit, letter or sign.
    switch (_contentType) {
        case InputContentType::Standard:
            return true;
        case InputContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && current.empty());
        case InputContentType::DecimalNumber:
            // Judged as typed, so unfinished numbers such as "-" or "-." are kept; whoever parses
            // the text must expect them.
            return IsDigit(c) || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

// A refused character is skipped and the rest still tried: for IntegerNumber, "1a-2" becomes "12",
// the minus failing because "1" already stands before it. `current` itself is not checked again.
std::string InputField::Accepted(std::string current, std::string_view text) const {
    for (size_t at = 0; at < text.size();) {
        size_t end = at + 1;
        while (end < text.size() && IsContinuation(text[end]))
            ++end;
        const std::string_view character = text.substr(at, end - at);
        if (Accepts(current, character))
            current.append(character);
        at = end;
    }
    return current;
}

void InputField::SetText(std::string_view text) {
    Change(Accepted(std::string(), text));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text = Accepted(std::string(), text);
    Show();
}

// Equal text returns early, so listeners hear only real changes. `_text` and the graphics are
// updated before they run.
void InputField::Change(std::string text) {
    if (text == _text)
        return;
    _text = std::move(text);
    Show();
    _onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    Show();
}

void InputField::Show() const {
    if (Text* text = _textComponent.Get())
        text->SetText(_text);
    if (Graphic* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_text.empty());
}

void InputField::OnFocus() {
    _focused = true;
    _textAtFocus = _text;
}

// The flag is cleared before the listeners run, so a second blur, even one caused by a listener,
// reports nothing.
void InputField::OnBlur() {
    if (!_focused)
        return;
    _focused = false;
    _onEndEdit.Invoke(_text);
}

void InputField::OnKeys(const Input& input) {
    std::string text = _text;
    // Typed text and erasures in the order they came.
    const std::string_view typed = input.TypedText();
    // With "ab" held and "c\bd" typed, the first piece gives "abc", the backspace "ab", the second
    // piece "abd". Listeners get one call for the whole batch.
    for (size_t at = 0; at < typed.size();) {
        const size_t erase = std::min(typed.find('\b', at), typed.size());
        text = Accepted(std::move(text), typed.substr(at, erase - at));
        if (erase < typed.size())
            EraseLastCharacter(text);
        at = erase + 1;
    }
    Change(std::move(text));
    // The restore comes before focus is given up, because OnBlur reports whatever `_text` holds by
    // then.
    if (input.GetKeyDown(Key::Escape))
        Change(_textAtFocus);
    if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Escape))
        GetWorld().Service<UiSystem>().SetFocus(nullptr);
}

const Graphic* InputField::FocusGraphic() const {
    return _textComponent.Get();
}

// The caret stands after the last line's text; empty text has no width to follow, so the alignment
// picks the place.
void InputField::EmitFocusMarks(UiDrawList& list, const UiNode& graphicNode, const UiDrawContext& context) const {
    const Text* text = _textComponent.Get();
    if (!text || !context.font)
        return;
    const Text::Placed& placed = text->Place(*context.font, graphicNode.rect);
    const auto& lines = placed.layout->Lines();
    float x = graphicNode.rect.min.x;
    if (!lines.empty() && !_text.empty())
        x = placed.lineX.back() + lines.back().width * placed.scale;
    else if (text->Alignment() == TextAlignment::Center)
        x = graphicNode.rect.Center().x;
    else if (text->Alignment() == TextAlignment::Right)
        x = graphicNode.rect.max.x;
    const float baseline = placed.firstBaseline.y - placed.lineStep * float(lines.empty() ? 0 : lines.size() - 1);
    const float height = text->FontSize() * placed.scale;
    // The y axis points up: a height of 30 puts the caret from 6 below the baseline to 24 above
    // it.
    const UiRect caret{{x, baseline - height * 0.2f}, {x + _caretWidth, baseline + height * 0.8f}};
    Vec4 color = _caretColor;
    color.a *= graphicNode.alpha;
    UiShapes::AddRoundedRect(list, graphicNode.toScreen, caret, color, {});
}

}  // namespace engine
