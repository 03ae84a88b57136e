/*
 * Breaks a text into lines and keeps the glyph quads and the width of each. Update compares its
 * inputs with those of the last layout and calls Build only when one differs; Build splits at line
 * breaks, wraps where a width is given, and passes each piece to AddLine.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

bool TextLayout::Update(const Font& font, const std::string& text, float fontSize, float wrapWidth) {
    // The font is compared by its address, so a change inside the same Font object does not bring
    // a new layout.
    if (&font == _font && fontSize == _fontSize && wrapWidth == _wrapWidth && text == _text)
        return false;
    _font = &font;
    _text = text;
    _fontSize = fontSize;
    _wrapWidth = wrapWidth;
    Build(font);
    return true;
}

float TextLayout::WidestLine() const {
    float widest = 0.0f;
    for (const Line& line : _lines)
        widest = std::max(widest, line.width);
    return widest;
}

void TextLayout::AddLine(const Font& font, const std::string& text, size_t first) {
    Line line;
    line.quads = font.Layout(text, _fontSize);
    line.width = font.Measure(text, _fontSize);
    line.firstByte = first;
    _lines.push_back(std::move(line));
}

void TextLayout::Build(const Font& font) {
    _lines.clear();
    _capHeight = font.CapHeight(_fontSize);
    size_t start = 0;
    while (true) {
        const size_t end = std::min(_text.find('\n', start), _text.size());
        const std::string paragraph = _text.substr(start, end - start);
        if (_wrapWidth <= 0.0f || font.Measure(paragraph, _fontSize) <= _wrapWidth) {
            AddLine(font, paragraph, start);
        } else {
            // Greedy: as many words as fit on each line.
            size_t lineStart = 0;
            while (lineStart < paragraph.size()) {
                size_t fitEnd = std::string::npos;  // end of the last word that fits
                size_t scan = lineStart;
                while (scan <= paragraph.size()) {
                    size_t wordEnd = paragraph.find(' ', scan);
                    if (wordEnd == std::string::npos)
                        wordEnd = paragraph.size();
                    const std::string candidate = paragraph.substr(lineStart, wordEnd - lineStart);
                    // The first word is taken without measuring, so one wider than the width still
                    // fills a line and the loop moves on.
                    if (fitEnd != std::string::npos && font.Measure(candidate, _fontSize) > _wrapWidth)
                        break;
                    fitEnd = wordEnd;
                    scan = wordEnd + 1;
                }
                AddLine(font, paragraph.substr(lineStart, fitEnd - lineStart), start + lineStart);
                // If only "aa bb" of "aa bb cc" fits, fitEnd is 5 and the next line starts at 6:
                // spaces at the break belong to neither line.
                lineStart = fitEnd;
                while (lineStart < paragraph.size() && paragraph[lineStart] == ' ')
                    ++lineStart;
            }
        }
        // A text that ends in a line break goes round once more, with an empty paragraph.
        if (end >= _text.size())
            break;
        start = end + 1;
    }
}

}  // namespace engine
