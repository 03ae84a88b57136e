#pragma once

#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Component;
class CutoutHole;
class CutoutTouchFilter;
class Graphic;
class RectTransform;
class SceneObject;
class UiBehaviour;

// One laid-out element: an active object under a canvas.
struct UiNode {
    SceneObject* object = nullptr;
    int parent = -1;  // index of the parent's node; -1 for a canvas
    int canvas = 0;   // index into UiLayout::Canvases()
    // From the element's own space (its pivot at the origin, reference pixels) to screen pixels.
    glm::mat3 toScreen{1.0f};
    UiRect rect;  // the element's rectangle in its own space
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    int clip = -1;  // index into UiLayout::Clips() of the masks above it, -1 for none
    RectTransform* rectTransform = nullptr;
    Graphic* graphic = nullptr;        // the first live one
    UiBehaviour* behaviour = nullptr;  // the first live one
    CutoutTouchFilter* filter = nullptr;
    CutoutHole* hole = nullptr;
    int cutout = -1;  // for a cut-out overlay's node: the node of the hole it shows, -1 for none
};

struct UiCanvasFrame {
    Canvas* canvas;
    float scale;  // screen pixels per reference pixel
    Vec2 size;    // reference pixels
    int firstNode;
    int endNode;
};

// The UI trees of a frame laid out: every active object under each canvas in hierarchy order (the
// order they draw), canvases in drawing order. Rebuilt whenever asked; the lists keep their capacity.
class UiLayout {
  public:
    // `canvases` in drawing order; `safeArea` in screen pixels.
    void Build(const std::vector<Canvas*>& canvases, Vec2 screen, const UiRect& safeArea);

    const std::vector<UiNode>& Nodes() const { return _nodes; }
    const std::vector<UiCanvasFrame>& Canvases() const { return _canvases; }
    const std::vector<UiRect>& Clips() const { return _clips; }
    Vec2 Screen() const { return _screen; }

    // The node of an object laid out this time; none when it is not under a canvas or not active.
    const UiNode* Find(const SceneObject& object) const;
    // A screen point in the node's own space.
    static Vec2 ToLocal(const UiNode& node, Vec2 screen);
    // The node's rectangle on screen (the bounds of its corners when turned).
    static UiRect ScreenBounds(const UiNode& node);
    // Whether the screen point lies on the node's rectangle and inside every mask above it.
    bool Contains(const UiNode& node, Vec2 screen) const;

  private:
    enum class Role : uint8_t { Other, Rect, Group, Graphic, Behaviour, Mask, Filter, Hole, SafeArea, Grid, Canvas };
    struct Frame;  // what a child inherits while its parent's subtree is walked

    Role RoleOf(const Component& component);
    void LinkCutouts();
    void InheritGroups(const SceneObject* ancestor, Frame& frame);
    void Visit(SceneObject& object, const Frame& parent, const Vec2* cellPosition, const Vec2* cellSize);

    Vec2 _screen{0.0f};
    UiRect _safeArea;
    std::vector<UiNode> _nodes;
    std::vector<UiCanvasFrame> _canvases;
    std::vector<UiRect> _clips;
    std::vector<std::pair<const std::type_info*, Role>> _roles;
    mutable std::unordered_map<const SceneObject*, int> _index;
    mutable bool _indexed = false;
};

}  // namespace engine
