#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A line of text on the screen, over the 3D picture. Its place is an anchor in the screen's unit
// square (0, 0 bottom left; 1, 1 top right) plus an offset in reference pixels; sizes are in pixels
// of the reference resolution (720 × 1280 portrait) and scale with the window's height. Content
// fields: _text, _fontSize [48], _color (RGBA [white]), _anchor [0.5, 0.5], _offset [0, 0],
// _alignment [Center], _outlineColor (RGBA [black, 0.5]).
class Text : public Component {
  public:
    static constexpr float kReferenceHeight = 1280.0f;

    static void Describe(TypeBuilder<Text>& t);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float pixels) { _fontSize = pixels; }
    Vec4 Color() const { return _color; }
    void SetColor(Vec4 color) { _color = color; }
    Vec2 Anchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor) { _anchor = anchor; }
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 referencePixels) { _offset = referencePixels; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    Vec4 OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Vec4 color) { _outlineColor = color; }

    // The left end of the baseline and the scale from reference to screen pixels for a screen of
    // `screen` pixels, given the line's width in reference pixels.
    Vec2 ScreenOrigin(Vec2 screen, float lineWidth, float* scale = nullptr) const;

  private:
    std::string _text;
    float _fontSize = 48.0f;
    Vec4 _color{1.0f};
    Vec2 _anchor{0.5f, 0.5f};
    Vec2 _offset{0.0f};
    TextAlignment _alignment = TextAlignment::Center;
    Vec4 _outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
};

// Registers Text.
class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
