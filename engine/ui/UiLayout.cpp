/*
 * Flattens the object trees of the given canvases into one node array, depth first, so a parent
 * always stands before its children. Build takes the canvases in turn: it makes a root Frame,
 * narrows it by the groups above, and lets Visit recurse, each level handing its matrix,
 * rectangle, group state and clip down in a new Frame. Nodes, clips and canvases refer to each
 * other by index because the vectors may move while they grow. Cut-outs are linked last, through
 * the same lookup that Find offers. Node pointers and references hold only until the next Build.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutOverlay.h"
#include "engine/ui/CutoutTouchFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiShapes.h"

namespace engine {

// Copied by value out of the finished parent node: a reference into the node array would dangle
// once a child's node makes it grow.
struct UiLayout::Frame {
    int index;           // the parent's node
    glm::mat3 toScreen;  // the parent's space to the screen
    UiRect rect;         // the parent's rectangle in its space
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    int clip;
    int canvas;
};

namespace {

template <class T>
bool Is(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

// glm matrices are stored by column, so the offset goes into the third column.
glm::mat3 Translation(Vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = Vec3(t, 1.0f);
    return m;
}

// What a canvas group allows below it: groups inside groups can only narrow it.
void Narrow(const CanvasGroup& group, float& alpha, bool& interactable, bool& blocksRaycasts) {
    // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 leaves 0.25. The two
    // switches can only go from true to false.
    alpha *= std::clamp(group.Alpha(), 0.0f, 1.0f);
    interactable = interactable && group.Interactable();
    blocksRaycasts = blocksRaycasts && group.BlocksRaycasts();
}

// The element's own turn and scale: about z only, as a flat UI turns.
glm::mat3 TurnAndScale(const Transform& transform, float stateScale) {
    // The angle is read from where the rotation sends the x axis: a quarter turn about z takes (1,
    // 0, 0) to (0, 1, 0), and atan2(1, 0) is 90 degrees.
    const Vec3 axis = transform.LocalRotation() * Vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(axis.y, axis.x);
    const Vec2 scale = Vec2(transform.LocalScale()) * stateScale;
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 m(1.0f);
    // The columns are the turned axes, each times its own scale, so a point is scaled first and
    // turned afterwards.
    m[0] = Vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = Vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

}  // namespace

UiLayout::Role UiLayout::RoleOf(const Component& c) {
    // typeid gives the object's concrete class, so each class goes through the chain of casts once
    // and is afterwards found by comparing pointers in a short list.
    const std::type_info* type = &typeid(c);
    for (const auto& [known, role] : _roles)
        if (known == type)
            return role;
    Role role = Role::Other;
    // The first match wins and a component has one role only, so the order of these tests decides
    // for a class that would pass several.
    if (Is<RectTransform>(c))
        role = Role::Rect;
    else if (Is<CanvasGroup>(c))
        role = Role::Group;
    else if (Is<Graphic>(c))
        role = Role::Graphic;
    else if (Is<UiBehaviour>(c))
        role = Role::Behaviour;
    else if (Is<RectMask>(c))
        role = Role::Mask;
    else if (Is<CutoutTouchFilter>(c))
        role = Role::Filter;
    else if (Is<CutoutHole>(c))
        role = Role::Hole;
    else if (Is<SafeAreaFitter>(c))
        role = Role::SafeArea;
    else if (Is<GridLayout>(c))
        role = Role::Grid;
    else if (Is<Canvas>(c))
        role = Role::Canvas;
    _roles.emplace_back(type, role);
    return role;
}

void UiLayout::Build(const std::vector<Canvas*>& canvases, Vec2 screen, const UiRect& safeArea) {
    _screen = screen;
    _safeArea = safeArea;
    _nodes.clear();
    _canvases.clear();
    _clips.clear();
    _index.clear();
    // The object index is only marked stale here; the first Find after the build fills it.
    _indexed = false;
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFor(screen);
        // Reference pixels: a screen of 1080 by 1920 at scale 2 gives a canvas of 540 by 960.
        const Vec2 size = screen / scale;
        const int canvasIndex = int(_canvases.size());
        _canvases.push_back({canvas, scale, size, int(_nodes.size()), int(_nodes.size())});
        glm::mat3 toScreen(1.0f);
        toScreen[0][0] = scale;
        toScreen[1][1] = scale;
        // The parent index of -1 is what makes Visit treat the object as a canvas root.
        Frame root{-1, toScreen, {Vec2(0.0f), size}, 1.0f, true, true, -1, canvasIndex};
        InheritGroups(canvas->Owner().Parent(), root);
        // The canvas's own object is the tree's root element, the whole screen.
        Visit(canvas->Owner(), root, nullptr, nullptr);
        // The canvas owns the nodes from firstNode up to but not including endNode; the range
        // stays empty when its object is inactive.
        _canvases.back().endNode = int(_nodes.size());
    }
    // This waits until all canvases are laid out, since a hole and its overlay may sit under
    // different ones.
    LinkCutouts();
}

// A canvas that sorts itself inside another's tree is still faded and switched by the groups above.
void UiLayout::InheritGroups(const SceneObject* ancestor, Frame& frame) {
    for (; ancestor; ancestor = ancestor->Parent()) {
        for (const auto& owned : ancestor->Components()) {
            if (RoleOf(*owned) != Role::Group || !owned->IsLive())
                continue;
            Narrow(static_cast<const CanvasGroup&>(*owned), frame.alpha, frame.interactable, frame.blocksRaycasts);
        }
    }
}

// An overlay shows the first of its holes in hierarchy order.
void UiLayout::LinkCutouts() {
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const CutoutHole* hole = _nodes[i].hole;
        const CutoutOverlay* overlay = hole ? hole->Overlay() : nullptr;
        if (!overlay || !overlay->IsLive())
            continue;
        const UiNode* found = Find(overlay->Owner());
        // A node draws only its first live graphic, so an overlay that is not that one has nothing
        // to cut.
        if (!found || found->graphic != overlay)
            continue;
        // Find returns a const node; its offset in the array leads back to the one that can be
        // changed.
        UiNode& overlayNode = _nodes[size_t(found - _nodes.data())];
        if (overlayNode.cutout < 0)
            overlayNode.cutout = int(i);
    }
}

void UiLayout::Visit(SceneObject& object, const Frame& parent, const Vec2* cellPosition,
                     const Vec2* cellSize) {
    if (!object.ActiveSelf())
        return;
    const int index = int(_nodes.size());
    // The slot is taken before any child is visited, which fixes this node's index; the values are
    // gathered in a local and stored before the recursion.
    _nodes.emplace_back();
    UiNode node;
    node.object = &object;
    node.parent = parent.index;
    node.canvas = parent.canvas;
    node.alpha = parent.alpha;
    node.interactable = parent.interactable;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.clip = parent.clip;
    bool masks = false, fitsSafeArea = false;
    const GridLayout* grid = nullptr;
    for (const auto& owned : object.Components()) {
        Component& c = *owned;
        const Role role = RoleOf(c);
        if (role == Role::Other || !c.IsLive())
            continue;
        switch (role) {
            case Role::Rect:
                if (!node.rectTransform)
                    node.rectTransform = static_cast<RectTransform*>(&c);
                break;
            case Role::Group:
                Narrow(static_cast<const CanvasGroup&>(c), node.alpha, node.interactable, node.blocksRaycasts);
                break;
            case Role::Graphic:
                if (!node.graphic)
                    node.graphic = static_cast<Graphic*>(&c);
                break;
            case Role::Behaviour:
                if (!node.behaviour)
                    node.behaviour = static_cast<UiBehaviour*>(&c);
                break;
            case Role::Mask:
                masks = true;
                break;
            case Role::Filter:
                node.filter = static_cast<CutoutTouchFilter*>(&c);
                break;
            case Role::Hole:
                node.hole = static_cast<CutoutHole*>(&c);
                break;
            case Role::SafeArea:
                fitsSafeArea = true;
                break;
            case Role::Grid:
                grid = static_cast<const GridLayout*>(&c);
                break;
            case Role::Canvas:
                // A canvas that sorts itself is laid out as a root of its own, not here.
                if (parent.index >= 0 && static_cast<const Canvas&>(c).OverrideSorting()) {
                    // No child has been visited yet, so the last node is still this object's own
                    // slot. Returning here leaves out its whole subtree too.
                    _nodes.pop_back();
                    return;
                }
                break;
            case Role::Other:
                break;
        }
    }

    // Where the element goes in its parent.
    const bool isCanvas = parent.index < 0;
    // The first case that applies places the element: canvas root, safe area, grid cell, own
    // RectTransform, then the plain fallback. A grid cell therefore overrides the child's own
    // placement, but keeps its pivot.
    Vec2 pivot(0.5f), pivotPosition, size;
    if (node.rectTransform)
        pivot = node.rectTransform->Pivot();
    if (isCanvas) {
        pivot = Vec2(0.0f);
        pivotPosition = parent.rect.min;
        size = parent.rect.Size();
    } else if (fitsSafeArea) {
        const Canvas* canvas = _canvases[size_t(parent.canvas)].canvas;
        const Vec4 insets = canvas->SafeAreaInsets();
        // The safe area comes in screen pixels and is brought into the parent's units, then cut to
        // the parent's rectangle less the insets: x and y off the left and bottom, z and w off the
        // right and top.
        const glm::mat3 toParent = glm::inverse(parent.toScreen);
        UiRect area{Vec2(toParent * Vec3(_safeArea.min, 1.0f)), Vec2(toParent * Vec3(_safeArea.max, 1.0f))};
        area = area.Intersect(
            {parent.rect.min + Vec2(insets.x, insets.y), parent.rect.max - Vec2(insets.z, insets.w)});
        size = area.Size();
        pivotPosition = area.min + pivot * size;
    } else if (cellPosition) {
        size = *cellSize;
        // The cell position is its bottom left corner; with a pivot of (0.5, 0.5) and a cell of
        // 100 by 80 the pivot lands 50 right of it and 40 above.
        pivotPosition = *cellPosition + pivot * size;
    } else if (node.rectTransform) {
        const RectTransform::Placement placement = node.rectTransform->Place(parent.rect);
        pivotPosition = placement.pivotPosition;
        size = placement.size;
    } else {
        // A plain object in a UI tree spans its parent.
        pivotPosition = parent.rect.Center() + Vec2(object.GetTransform().LocalPosition());
        size = parent.rect.Size();
    }

    // Inactive children take no cell. The loop that hands out cells below applies the same test,
    // so count and cell numbers agree.
    int gridCount = 0;
    if (grid) {
        for (const SceneObject* child : object.Children())
            gridCount += child->ActiveSelf() ? 1 : 0;
        if (grid->FitHeight()) {
            const float fitted = grid->HeightFor(gridCount, size.x);
            // About the pivot: the pivot's point stays where it is.
            size.y = fitted;
        }
    }
    // Places the pivot at the origin: a size of 200 by 100 with pivot (0.5, 0) gives the corners
    // (-100, 0) and (100, 100).
    node.rect = {-pivot * size, (Vec2(1.0f) - pivot) * size};

    const float stateScale = node.behaviour ? node.behaviour->StateScale() : 1.0f;
    // Read from the right: scale and turn about the pivot, move the pivot to its place in the
    // parent, then go on to the screen. A canvas root ignores its own transform.
    node.toScreen = isCanvas ? parent.toScreen
                             : parent.toScreen * Translation(pivotPosition) *
                                   TurnAndScale(object.GetTransform(), stateScale);
    if (masks) {
        UiRect bounds = ScreenBounds(node);
        // The stored clip already includes the masks above it, so one index per node is enough
        // however deep masks nest. A turned mask clips to its upright bounds.
        if (node.clip >= 0)
            bounds = bounds.Intersect(_clips[size_t(node.clip)]);
        _clips.push_back(bounds);
    }
    // The mask applies to the children only; the element's own node keeps the clip it inherited.
    const int childClip = masks ? int(_clips.size()) - 1 : node.clip;
    _nodes[size_t(index)] = node;

    const Frame frame{index,     node.toScreen, node.rect, node.alpha, node.interactable, node.blocksRaycasts,
                      childClip, node.canvas};
    int cell = 0;
    for (SceneObject* child : object.Children()) {
        if (grid && child->ActiveSelf()) {
            const Vec2 topLeft(node.rect.min.x, node.rect.max.y);
            // Cells are counted from the top left corner, and the number moves on for each active
            // child, even one that Visit then leaves out as a self-sorting canvas.
            const Vec2 position = topLeft + grid->CellOffset(cell++, gridCount, size.x);
            const Vec2 cellSizeValue = grid->CellSize();
            Visit(*child, frame, &position, &cellSizeValue);
        } else {
            Visit(*child, frame, nullptr, nullptr);
        }
    }
}

const UiNode* UiLayout::Find(const SceneObject& object) const {
    if (!_indexed) {
        // emplace does not overwrite, so the first node of an object is the one found.
        for (size_t i = 0; i < _nodes.size(); ++i)
            _index.emplace(_nodes[i].object, int(i));
        _indexed = true;
    }
    auto it = _index.find(&object);
    return it == _index.end() ? nullptr : &_nodes[size_t(it->second)];
}

Vec2 UiLayout::ToLocal(const UiNode& node, Vec2 screen) {
    return Vec2(glm::inverse(node.toScreen) * Vec3(screen, 1.0f));
}

UiRect UiLayout::ScreenBounds(const UiNode& node) {
    const UiRect& r = node.rect;
    const Vec2 corners[4] = {
        UiShapes::ToScreen(node.toScreen, r.min), UiShapes::ToScreen(node.toScreen, Vec2(r.max.x, r.min.y)),
        UiShapes::ToScreen(node.toScreen, r.max), UiShapes::ToScreen(node.toScreen, Vec2(r.min.x, r.max.y))};
    UiRect bounds{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        // A 100 by 100 square turned by 45 degrees on an unscaled canvas has bounds about 141 wide
        // and high.
        bounds.min = glm::min(bounds.min, c);
        bounds.max = glm::max(bounds.max, c);
    }
    return bounds;
}

bool UiLayout::Contains(const UiNode& node, Vec2 screen) const {
    // Clips are upright screen rectangles and are tested as such; the element's rectangle is
    // tested in its own space, which stays exact when it is turned.
    if (node.clip >= 0 && !_clips[size_t(node.clip)].Contains(screen))
        return false;
    return node.rect.Contains(ToLocal(node, screen));
}

}  // namespace engine
