#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Font;
class UiDrawList;
class UiLayout;
class UiSystem;
struct UiNode;

// What a graphic needs besides its own element while it adds itself to the draw list.
struct UiDrawContext {
    const Font* font;  // none: text is not drawn
    const UiLayout& layout;
    const UiSystem& system;
};

// Base of what a UI element draws (one per object: the first counts). Its colour is multiplied by
// the tint of the widget that drives it (a pressed button darkens its image) and by the alpha of the
// canvas groups above it. A raycast target is what the UI hit test finds under a point: a touch on it
// is "over the UI" and reaches the widgets above it in the hierarchy.
//
// Content fields (every graphic): _color (RGBA [white]), _raycastTarget [per graphic].
class Graphic : public Component {
  public:
    template <class T>
    static void DescribeGraphic(TypeBuilder<T>& t) {
        t.Field("_color", &Graphic::_color);
        t.Field("_raycastTarget", &Graphic::_raycastTarget);
    }

    Vec4 Color() const { return _color; }
    void SetColor(Vec4 color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Set by the widget whose look this graphic is; white by default.
    Vec4 StateTint() const { return _stateTint; }
    void SetStateTint(Vec4 tint) { _stateTint = tint; }

    // Adds this graphic's quads for its element `node`.
    virtual void Emit(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const = 0;

  protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
    // The colour to draw with: own colour, tint and the groups' alpha.
    Vec4 DrawColor(const UiNode& node) const;

  private:
    Vec4 _color{1.0f};
    bool _raycastTarget;
    Vec4 _stateTint{1.0f};
};

}  // namespace engine
