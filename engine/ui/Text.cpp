/*
 * Places a text's lines in a rectangle and emits a textured quad for each glyph quad. Emit calls
 * Place, which brings the cached layout up to date and works out the scale, the baselines and the
 * line starts; EmitGlyphs then walks the result, once for a visible shadow and once for the
 * letters. Layout and placement are mutable caches, so the next call of Place overwrites what the
 * returned reference shows.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiShapes.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    DescribeGraphic(t);
    t.Field("_text", &Text::_text);
    t.Field("_fontSize", &Text::_fontSize);
    t.Field("_alignment", &Text::_alignment);
    t.Field("_verticalAlignment", &Text::_verticalAlignment);
    t.Field("_wrap", &Text::_wrap);
    t.Field("_lineSpacing", &Text::_lineSpacing);
    t.Field("_shrinkToFit", &Text::_shrinkToFit);
    t.Field("_outlineColor", &Text::_outlineColor);
    t.Field("_shadowColor", &Text::_shadowColor);
    t.Field("_shadowOffset", &Text::_shadowOffset);
    t.Field("_format", &Text::_format);
}

const Text::Placed& Text::Place(const Font& font, const UiRect& rect) const {
    const Vec2 size = rect.Size();
    // A wrap width of 0 turns wrapping off.
    _layout.Update(font, _text, _fontSize, _wrap ? size.x : 0.0f);
    Placed& p = _placed;
    p.layout = &_layout;
    p.scale = 1.0f;
    const float widest = _layout.WidestLine();
    // Shrinking scales the finished layout and does not break the lines anew: a widest line of 300
    // in a rectangle 200 wide draws every line at two thirds.
    if (_shrinkToFit && widest > size.x && widest > 0.0f)
        p.scale = size.x / widest;
    const size_t lines = _layout.Lines().size();
    p.lineStep = _layout.LineHeight(_lineSpacing) * p.scale;
    const float cap = _layout.CapHeight() * p.scale;
    // The block runs from the top of the first line's capitals to the last baseline, so descenders
    // of the last line hang below it; with Bottom alignment that baseline lies on the rectangle's
    // lower edge. The test for no lines keeps the unsigned subtraction from wrapping round.
    const float block = p.lineStep * float(lines > 0 ? lines - 1 : 0) + cap;
    float top = rect.max.y;  // where the first line's capitals begin
    if (_verticalAlignment == TextVerticalAlignment::Middle)
        top = rect.Center().y + block * 0.5f;
    else if (_verticalAlignment == TextVerticalAlignment::Bottom)
        top = rect.min.y + block;
    p.firstBaseline = Vec2(rect.min.x, top - cap);
    p.lineX.resize(lines);
    for (size_t i = 0; i < lines; ++i) {
        const float width = _layout.Lines()[i].width * p.scale;
        float x = rect.min.x;
        if (_alignment == TextAlignment::Center)
            x = rect.Center().x - width * 0.5f;
        else if (_alignment == TextAlignment::Right)
            x = rect.max.x - width;
        p.lineX[i] = x;
    }
    return p;
}

void Text::Emit(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const {
    if (!context.font || _text.empty())
        return;
    const Placed& placed = Place(*context.font, node.rect);
    Vec4 outline = _outlineColor;
    outline.a *= node.alpha;
    // The shadow goes into the list ahead of the letters, so that they are drawn over it.
    if (_shadowColor.a > 0.0f) {
        Vec4 shadow = _shadowColor;
        shadow.a *= node.alpha;
        // The shadow has the outlined letters' shape when there is an outline.
        const Vec4 shadowOutline(Vec3(shadow), outline.a > 0.0f ? shadow.a : 0.0f);
        EmitGlyphs(list, node, placed, _shadowOffset, shadow, shadowOutline);
    }
    EmitGlyphs(list, node, placed, Vec2(0.0f), DrawColor(node), outline);
}

void Text::EmitGlyphs(UiDrawList& list, const UiNode& node, const Placed& placed, Vec2 offset, Vec4 color,
                      Vec4 outline) const {
    const auto& lines = placed.layout->Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // y grows upwards, so each further line lies one step lower.
        const Vec2 origin(placed.lineX[i] + offset.x,
                          placed.firstBaseline.y - placed.lineStep * float(i) + offset.y);
        for (const Font::Quad& q : lines[i].quads) {
            const UiRect rect{origin + q.min * placed.scale, origin + q.max * placed.scale};
            UiShapes::AddTexturedRect(list, UiDrawMode::Text, nullptr, node.toScreen, rect, q.uvMin, q.uvMax,
                                      color, outline);
        }
    }
}

}  // namespace engine
