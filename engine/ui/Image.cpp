/*
 * Draws an image as a sprite when its key is found, otherwise as a rounded shape. Both paths take
 * the tinted, faded colour from DrawColor, but corner radius, border and softness affect the shape
 * only.
 */
#include "engine/ui/Image.h"

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiShapes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    DescribeGraphic(t);
    t.Field("_cornerRadius", &Image::_cornerRadius);
    t.Field("_borderWidth", &Image::_borderWidth);
    t.Field("_borderColor", &Image::_borderColor);
    t.Field("_softness", &Image::_softness);
    t.Field("_sprite", &Image::_sprite);
    t.Field("_preserveAspect", &Image::_preserveAspect);
}

void Image::Emit(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const {
    // An unknown key falls through to the shape, so the element still draws.
    if (!_sprite.empty() && EmitSprite(list, node, context))
        return;
    EmitShape(list, node);
}

void Image::EmitShape(UiDrawList& list, const UiNode& node) const {
    Vec4 border = _borderColor;
    // The border fades with the canvas groups but does not take the state tint.
    border.a *= node.alpha;
    UiShapes::AddRoundedRect(list, node.toScreen, node.rect, DrawColor(node),
                             {_cornerRadius, _softness, _borderWidth, border});
}

bool Image::EmitSprite(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const {
    const UiSystem::SpriteRef found = context.system.FindSprite(_sprite);
    // Returns before adding anything to the list, so the shape the caller then draws is the only
    // one.
    if (!found.sprite)
        return false;
    UiRect rect = node.rect;
    // A sprite with a zero side would divide by zero below; it fills the rectangle instead.
    if (_preserveAspect && found.sprite->size.x > 0.0f && found.sprite->size.y > 0.0f) {
        const Vec2 size = rect.Size();
        // The smaller ratio keeps the sprite inside: 100 x 50 in a 200 x 200 rectangle gives
        // min(2, 4) = 2, shown as 200 x 100 about the centre.
        const float fit = std::min(size.x / found.sprite->size.x, size.y / found.sprite->size.y);
        const Vec2 shown = found.sprite->size * fit;
        rect = {rect.Center() - shown * 0.5f, rect.Center() + shown * 0.5f};
    }
    UiShapes::AddTexturedRect(list, UiDrawMode::Sprite, found.atlas, node.toScreen, rect, found.sprite->uvMin,
                              found.sprite->uvMax, DrawColor(node));
    return true;
}

}  // namespace engine
