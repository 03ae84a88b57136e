#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A label in the world (the multiplier over a finish): a line of text in the object's x-y plane,
// centred on its position, facing -z like a Quad. Content fields: _text, _height (m of a capital
// letter [0.5]), _color (RGBA [white]), _outlineColor (RGBA; alpha 0 for none [black, 0.6]).
class TextMesh : public Component {
  public:
    static void Describe(TypeBuilder<TextMesh>& t);

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float Height() const { return _height; }
    Vec4 Color() const { return _color; }
    Vec4 OutlineColor() const { return _outlineColor; }

  private:
    std::string _text;
    float _height = 0.5f;
    Vec4 _color{1.0f};
    Vec4 _outlineColor{0.0f, 0.0f, 0.0f, 0.6f};
};

}  // namespace engine
