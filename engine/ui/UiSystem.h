#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;
class Font;
class Input;
class RectTransform;

// The world's UI: the canvases and the trees under them, laid out for the current screen; the UI hit
// test (which Input's "is this pointer over the UI" answers from); the routing of pointers and keys
// to widgets at the start of every frame (see UiBehaviour); the draw list the renderer draws; and
// the sprite atlases that images show.
//
// The layout is worked out afresh whenever it is asked for, so it always reflects the objects as
// they are: a frame without touches and without a picture lays nothing out.
class UiSystem : public WorldService {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // ---- the screen (the window sets it every frame; 720 × 1280 until then)
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return _screen; }
    // The part of the screen clear of notches, in pixels; the whole screen unless set.
    void SetSafeArea(const UiRect& pixels);
    UiRect SafeArea() const;

    // ---- layout and queries
    const UiLayout& Layout();
    // Every raycast target under the screen point, topmost first.
    std::vector<UiHit> HitTest(Vec2 screen);
    void HitTest(Vec2 screen, std::vector<UiHit>& out);
    bool IsOverUi(Vec2 screen);
    // Whether a touch at the screen point reaches the element: the topmost raycast target there is
    // the element or lies inside it (a button under another screen is not reached; nor is a point
    // beyond the screen's edges).
    bool Reaches(const SceneObject& element, Vec2 screen);
    // The object's rectangle on screen; none when it is not laid out (inactive, not under a canvas).
    std::optional<UiRect> ScreenRect(const SceneObject& object);
    // Moves the element so that its pivot lies on the screen point; false when its parent is not laid out.
    bool PlaceAt(RectTransform& element, Vec2 screen);

    // ---- drawing
    // The UI's quads in hierarchy order for the current screen; text needs the font (none: no text).
    void BuildDrawList(UiDrawList& list, const Font* font);

    // ---- sprites
    void RegisterAtlas(std::shared_ptr<SpriteAtlas> atlas);
    struct SpriteRef {
        const SpriteAtlas* atlas = nullptr;
        const SpriteAtlas::Sprite* sprite = nullptr;
    };
    // "atlasName/spriteName"; none in both when either is unknown.
    SpriteRef FindSprite(const std::string& key) const;

    // ---- focus (the widget that receives keys)
    UiBehaviour* Focused() const { return _focused.Get(); }
    void SetFocus(UiBehaviour* widget);

    // ---- canvases (Canvas registers itself while enabled)
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    bool HasCanvases() const { return !_canvases.empty(); }

  private:
    struct Pointer {
        int fingerId;
        Vec2 start;
        Vec2 last;
        float scale;
        Handle<UiBehaviour> press;
        Handle<UiBehaviour> drag;
        bool dragging = false;
    };

    void RoutePointers();
    void Press(int fingerId, Vec2 position);
    void Move(Pointer& pointer, Vec2 position);
    void Release(Pointer& pointer, Vec2 position);
    bool IsOver(UiBehaviour& widget, Vec2 position);
    PointerEvent EventFor(const Pointer& pointer, Vec2 position, Vec2 delta) const;
    bool PassesThrough(const UiLayout& layout, const UiNode& node, Vec2 screen) const;
    void GatherCanvases();

    World& _world;
    Input& _input;
    World::HookId _hook;
    Vec2 _screen{720.0f, 1280.0f};
    std::optional<UiRect> _safeArea;
    UiLayout _layout;
    std::vector<Handle<Canvas>> _canvases;
    std::vector<Canvas*> _ordered;
    std::vector<UiHit> _hits;
    std::vector<Pointer> _pointers;
    Handle<UiBehaviour> _focused;
    std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> _atlases;
};

}  // namespace engine
