#pragma once

#include <string>
#include <string_view>

#include "engine/core/CompositeFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

// Text in its element's rectangle: aligned in both directions, on one line or wrapped between words
// at the rectangle's width, with an outline and a drop shadow. Sizes are reference pixels of the
// canvas. Numbers go in through composite formats ("{0}", "{0}%", "LEVEL {0}"): SetFormat names the
// format in code, SetValue uses the one the content gives in _format.
//
// Content fields: _text, _fontSize [48], _color (RGBA [white]), _alignment [Center],
// _verticalAlignment [Middle], _wrap [false], _lineSpacing [1], _shrinkToFit [false] (a line wider
// than the rectangle is drawn smaller to fit), _outlineColor (RGBA [black, 0.5]; alpha 0: none),
// _shadowColor (RGBA [transparent]), _shadowOffset [2, -3], _format [""] (for SetValue; empty is
// "{0}"), _raycastTarget [false].
class Text : public Graphic {
  public:
    static void Describe(TypeBuilder<Text>& t);

    Text() : Graphic(false) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    template <class... Args>
    void SetFormat(std::string_view format, const Args&... args) {
        SetText(CompositeFormat::Apply(format, args...));
    }
    template <class... Args>
    void SetValue(const Args&... args) {
        SetFormat(_format.empty() ? std::string_view("{0}") : std::string_view(_format), args...);
    }
    const std::string& Format() const { return _format; }
    void SetFormatString(std::string format) { _format = std::move(format); }

    float FontSize() const { return _fontSize; }
    void SetFontSize(float pixels) { _fontSize = pixels; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    TextVerticalAlignment VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlignment alignment) { _verticalAlignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    bool ShrinkToFit() const { return _shrinkToFit; }
    void SetShrinkToFit(bool shrink) { _shrinkToFit = shrink; }
    Vec4 OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Vec4 color) { _outlineColor = color; }
    Vec4 ShadowColor() const { return _shadowColor; }
    void SetShadowColor(Vec4 color) { _shadowColor = color; }
    Vec2 ShadowOffset() const { return _shadowOffset; }
    void SetShadowOffset(Vec2 offset) { _shadowOffset = offset; }

    // Where the text's lines lie in the element's rectangle `rect` (its own space): the laid-out
    // lines and, for each, the left end of its baseline, at the size actually drawn.
    struct Placed {
        const TextLayout* layout = nullptr;
        float scale = 1.0f;        // drawn size / font size (below 1 when shrunk to fit)
        Vec2 firstBaseline{0.0f};  // left end of line 0's baseline
        float lineStep = 0.0f;     // baseline to baseline
        std::vector<float> lineX;  // left end of each line
    };
    const Placed& Place(const Font& font, const UiRect& rect) const;

    void Emit(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const override;

  private:
    void EmitGlyphs(UiDrawList& list, const UiNode& node, const Placed& placed, Vec2 offset, Vec4 color,
                    Vec4 outline) const;

    std::string _text;
    float _fontSize = 48.0f;
    TextAlignment _alignment = TextAlignment::Center;
    TextVerticalAlignment _verticalAlignment = TextVerticalAlignment::Middle;
    bool _wrap = false;
    float _lineSpacing = 1.0f;
    bool _shrinkToFit = false;
    Vec4 _outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec4 _shadowColor{0.0f};
    Vec2 _shadowOffset{2.0f, -3.0f};
    std::string _format;

    mutable TextLayout _layout;
    mutable Placed _placed;
};

}  // namespace engine
