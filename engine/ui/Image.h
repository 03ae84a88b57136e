#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class SpriteAtlas;

// A filled rectangle: a solid colour with rounded corners, an optional border and soft edges (a
// shadow is a soft dark image behind), or a sprite from an atlas the game registers with UiSystem,
// tinted by the colour.
//
// Content fields: _color, _raycastTarget [true], _cornerRadius [0] (reference pixels),
// _borderWidth [0], _borderColor (RGBA [black]), _softness [0] (reference pixels of blur at the
// edge), _sprite [""] ("atlas/sprite"; empty for a solid shape), _preserveAspect [false] (the
// sprite keeps its shape, centred in the rectangle).
class Image : public Graphic {
  public:
    static void Describe(TypeBuilder<Image>& t);

    Image() : Graphic(true) {}

    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    float BorderWidth() const { return _borderWidth; }
    void SetBorderWidth(float width) { _borderWidth = width; }
    Vec4 BorderColor() const { return _borderColor; }
    void SetBorderColor(Vec4 color) { _borderColor = color; }
    float Softness() const { return _softness; }
    void SetSoftness(float softness) { _softness = softness; }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string key) { _sprite = std::move(key); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    void Emit(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const override;

  private:
    void EmitShape(UiDrawList& list, const UiNode& node) const;
    bool EmitSprite(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const;

    float _cornerRadius = 0.0f;
    float _borderWidth = 0.0f;
    Vec4 _borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _softness = 0.0f;
    std::string _sprite;
    bool _preserveAspect = false;
};

}  // namespace engine
