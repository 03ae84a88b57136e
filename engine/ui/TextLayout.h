#pragma once

#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

// A text broken into lines of glyph quads: at explicit line breaks, and where a wrap width is given,
// between words so that no line is wider than it (a single word wider than the width stays whole).
// Quads are in units of the font size from each line's left end on its baseline (y up).
class TextLayout {
  public:
    struct Line {
        std::vector<Font::Quad> quads;
        float width = 0.0f;
        size_t firstByte = 0;  // where the line starts in the text
    };

    // Lays the text out again only when something it depends on changed; true when it did.
    bool Update(const Font& font, const std::string& text, float fontSize, float wrapWidth);

    const std::vector<Line>& Lines() const { return _lines; }
    float WidestLine() const;
    // Distance between baselines and height of a capital letter, at the laid-out size.
    float LineHeight(float lineSpacing) const { return _fontSize * 1.2f * lineSpacing; }
    float CapHeight() const { return _capHeight; }

  private:
    void Build(const Font& font);
    void AddLine(const Font& font, const std::string& text, size_t first);

    const Font* _font = nullptr;
    std::string _text;
    float _fontSize = -1.0f;
    float _wrapWidth = -1.0f;
    float _capHeight = 0.0f;
    std::vector<Line> _lines;
};

}  // namespace engine
