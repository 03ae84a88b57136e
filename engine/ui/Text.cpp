#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("_text", &Text::_text);
    t.Field("_fontSize", &Text::_fontSize);
    t.Field("_color", &Text::_color);
    t.Field("_anchor", &Text::_anchor);
    t.Field("_offset", &Text::_offset);
    t.Field("_alignment", &Text::_alignment);
    t.Field("_outlineColor", &Text::_outlineColor);
}

Vec2 Text::ScreenOrigin(Vec2 screen, float lineWidth, float* scale) const {
    const float s = screen.y / kReferenceHeight;
    if (scale)
        *scale = s;
    float shift = 0.0f;
    if (_alignment == TextAlignment::Center)
        shift = lineWidth * s * 0.5f;
    else if (_alignment == TextAlignment::Right)
        shift = lineWidth * s;
    return _anchor * screen + _offset * s - Vec2(shift, 0.0f);
}

}  // namespace engine
