#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class InputContentType {
    Standard,       // any printable text on one line
    IntegerNumber,  // digits, a minus sign in front
    DecimalNumber,  // digits, a minus sign in front, one decimal point
    Alphanumeric,   // ASCII letters and digits
};

// A one-line text entry. A click focuses it; while focused it takes the frame's typed text from
// Input (characters its content type refuses are dropped, nothing beyond the character limit is
// kept), Backspace erases the last character, Return ends the edit and Escape ends it with the text
// it had when the edit began. The OnValueChanged listeners run after every change with the whole
// text; OnEndEdit's when the edit ends (Return, Escape, a press elsewhere, the field hidden). The
// text shows in the text graphic; the placeholder graphic shows while the text is empty; a caret
// after the text shows while focused.
//
// Content fields: those of every selectable (see Selectable), _text [""], _textComponent (ref to a
// Text, [none]), _placeholder (ref to a graphic, [none]), _contentType [Standard] (Standard,
// IntegerNumber, DecimalNumber, Alphanumeric), _characterLimit [0] (characters; 0: no limit),
// _caretColor (RGBA [0.2, 0.2, 0.2, 1]), _caretWidth [3] (reference pixels).
class InputField : public Selectable {
  public:
    static void Describe(TypeBuilder<InputField>& t);

    const std::string& GetText() const { return _text; }
    // Keeps what the content type and the limit allow; the listeners run when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

    InputContentType ContentType() const { return _contentType; }
    void SetContentType(InputContentType type) { _contentType = type; }
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    bool IsFocused() const { return _focused; }

    bool AcceptsFocus() const override { return true; }
    void OnFocus() override;
    void OnBlur() override;
    void OnKeys(const Input& input) override;
    const Graphic* FocusGraphic() const override;
    void EmitFocusMarks(UiDrawList& list, const UiNode& graphicNode, const UiDrawContext& context) const override;

  protected:
    void OnCreate() override;

  private:
    // `text` appended to `current` as far as the rules allow.
    std::string Accepted(std::string current, std::string_view text) const;
    // One character (its UTF-8 bytes) after `current`.
    bool Accepts(const std::string& current, std::string_view character) const;
    void Show() const;
    void Change(std::string text);

    std::string _text;
    Handle<Text> _textComponent;
    Handle<Graphic> _placeholder;
    InputContentType _contentType = InputContentType::Standard;
    int _characterLimit = 0;
    Vec4 _caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    float _caretWidth = 3.0f;

    bool _focused = false;
    std::string _textAtFocus;
    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
};

}  // namespace engine
