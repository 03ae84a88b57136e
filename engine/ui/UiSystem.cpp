/*
 * Keeps the registered canvases and answers hit tests, placement, drawing and input from a layout
 * rebuilt on demand. At the start of a frame RoutePointers turns touches into Press, Move and
 * Release; Press picks the widgets by walking up from the topmost hit, and the Pointer entry
 * remembers them until the finger lifts. Keys go to the focused widget after the touches. The
 * layout and the hit list are shared scratch: any call that hit-tests or lays out rewrites them,
 * so nothing taken from them may be held across such a call or a widget callback that could make
 * one.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutOverlay.h"
#include "engine/ui/CutoutTouchFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A pointer that moves further than this (reference pixels) from where it was pressed drags.
constexpr float kDragThreshold = 12.0f;
}  // namespace

UiSystem::UiSystem(World& world) : _world(world), _input(world.Service<Input>()) {
    // Input was made first, so its frame hook runs first: the touches are this frame's when routed.
    _hook = _world.AddHook(FrameStage::BeginFrame, [this] { RoutePointers(); });
    _input.SetUiHitTest([this](Vec2 p) { return IsOverUi(p); });
}

UiSystem::~UiSystem() {
    // Both the hook and the hit test capture this, so they are withdrawn before the object goes.
    _world.RemoveHook(_hook);
    _input.SetUiHitTest(nullptr);
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    // At least one pixel each way, so canvas scales are worked out from a positive size.
    _screen = glm::max(pixels, Vec2(1.0f));
}

void UiSystem::SetSafeArea(const UiRect& pixels) {
    _safeArea = pixels;
}

UiRect UiSystem::SafeArea() const {
    const UiRect whole{Vec2(0.0f), _screen};
    // Cutting to the screen keeps an area set for a larger screen from reaching beyond a smaller
    // one.
    return _safeArea ? _safeArea->Intersect(whole) : whole;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out handles whose canvas no longer exists.
    std::erase_if(_canvases, [&](const Handle<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::GatherCanvases() {
    _ordered.clear();
    for (const Handle<Canvas>& handle : _canvases) {
        Canvas* canvas = handle.Get();
        if (!canvas || !canvas->IsLive())
            continue;
        // A canvas inside another's tree is laid out as part of that tree, unless it sorts itself.
        const SceneObject* parent = canvas->Owner().Parent();
        if (parent && parent->GetComponentInParent<Canvas>() && !canvas->OverrideSorting())
            continue;
        _ordered.push_back(canvas);
    }
    // A stable sort, so canvases of equal order keep the order in which they were added.
    std::stable_sort(_ordered.begin(), _ordered.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
}

const UiLayout& UiSystem::Layout() {
    GatherCanvases();
    _layout.Build(_ordered, _screen, SafeArea());
    return _layout;
}

// ---------------------------------------------------------------- hit test

// A touch filter decides for the graphic on its object: through its target hole only. Without one,
// a cut-out overlay is not there where it shows its hole.
bool UiSystem::PassesThrough(const UiLayout& layout, const UiNode& node, Vec2 screen) const {
    // True lets the touch through to what lies below. A filter with no target, or with a hole that
    // is not laid out, lets nothing through, so its graphic blocks everywhere.
    if (node.filter && node.filter->IsLive()) {
        const CutoutHole* hole = node.filter->Target();
        const UiNode* holeNode = hole && hole->IsLive() ? layout.Find(hole->Owner()) : nullptr;
        return holeNode && UiLayout::ScreenBounds(*holeNode).Contains(screen);
    }
    return node.cutout >= 0 && UiLayout::ScreenBounds(layout.Nodes()[size_t(node.cutout)]).Contains(screen);
}

void UiSystem::HitTest(Vec2 screen, std::vector<UiHit>& out) {
    out.clear();
    const UiLayout& layout = Layout();
    const std::vector<UiNode>& nodes = layout.Nodes();
    // Nodes are in drawing order, so going backwards puts the topmost graphic first; callers take
    // the front entry as the one touched. Node alpha plays no part, so a faded element still
    // catches touches unless its group stops blocking raycasts.
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes[size_t(i)];
        if (!node.graphic || !node.graphic->RaycastTarget() || !node.blocksRaycasts)
            continue;
        if (!layout.Contains(node, screen) || PassesThrough(layout, node, screen))
            continue;
        out.push_back({node.object, node.graphic, i});
    }
}

std::vector<UiHit> UiSystem::HitTest(Vec2 screen) {
    std::vector<UiHit> hits;
    HitTest(screen, hits);
    return hits;
}

bool UiSystem::IsOverUi(Vec2 screen) {
    HitTest(screen, _hits);
    return !_hits.empty();
}

bool UiSystem::Reaches(const SceneObject& element, Vec2 screen) {
    // No touch lands beyond the screen's edges, where a panel slid out of view keeps its buttons.
    if (!UiRect{Vec2(0.0f), _screen}.Contains(screen))
        return false;
    HitTest(screen, _hits);
    // Only the topmost hit counts: an element under another panel is not reached, while a label on
    // a button counts for the button.
    for (const SceneObject* o = _hits.empty() ? nullptr : _hits.front().object; o; o = o->Parent())
        if (o == &element)
            return true;
    return false;
}

std::optional<UiRect> UiSystem::ScreenRect(const SceneObject& object) {
    const UiNode* node = Layout().Find(object);
    if (!node)
        return std::nullopt;
    return UiLayout::ScreenBounds(*node);
}

bool UiSystem::PlaceAt(RectTransform& element, Vec2 screen) {
    const SceneObject* parent = element.Owner().Parent();
    const UiLayout& layout = Layout();
    const UiNode* parentNode = parent ? layout.Find(*parent) : nullptr;
    if (!parentNode)
        return false;
    const Vec2 local = UiLayout::ToLocal(*parentNode, screen);
    // Taking the present offset from the pivot position leaves the anchor point. With the pivot at
    // x 150 and an offset of 30 the anchor is at 120, so a target at 200 needs an offset of 80.
    const Vec2 reference = element.Place(parentNode->rect).pivotPosition - element.AnchoredPosition();
    element.SetAnchoredPosition(local - reference);
    return true;
}

// ---------------------------------------------------------------- drawing

void UiSystem::BuildDrawList(UiDrawList& list, const Font* font) {
    const UiLayout& layout = Layout();
    const std::vector<UiNode>& nodes = layout.Nodes();
    // The layout has already read StateScale, so a scale changed by RefreshLook shows from the
    // next layout on. RefreshLook must not ask for a layout itself, as that would rebuild the
    // nodes under this loop.
    for (const UiNode& node : nodes)
        if (node.behaviour)
            node.behaviour->RefreshLook(node.interactable);
    list.Clear(_screen);
    // Clips are copied in the layout's order before any quad, so a node's clip index is valid in
    // the list as it stands.
    for (const UiRect& clip : layout.Clips())
        list.AddClip(clip);
    const UiDrawContext context{font, layout, *this};
    const UiBehaviour* focused = _focused.Get();
    const Graphic* focusGraphic = focused ? focused->FocusGraphic() : nullptr;
    for (const UiNode& node : nodes) {
        if (!node.graphic)
            continue;
        list.SetClip(node.clip);
        list.BeginItem(node.graphic);
        node.graphic->Emit(list, node, context);
        // The marks are added inside the graphic's item, right after it and under the same clip;
        // later nodes still draw over them.
        if (node.graphic == focusGraphic)
            focused->EmitFocusMarks(list, node, context);
        list.EndItem();
    }
}

// ---------------------------------------------------------------- sprites

void UiSystem::RegisterAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    // An atlas with the same name replaces the earlier one. SpriteRefs hold plain pointers, so
    // those into the old atlas last only while something else shares it.
    if (atlas)
        _atlases[atlas->Name()] = std::move(atlas);
}

UiSystem::SpriteRef UiSystem::FindSprite(const std::string& key) const {
    // Splits at the first slash only: "icons/menu/star" looks for "menu/star" in the atlas
    // "icons".
    const size_t slash = key.find('/');
    if (slash == std::string::npos)
        return {};
    auto it = _atlases.find(key.substr(0, slash));
    if (it == _atlases.end())
        return {};
    const SpriteAtlas::Sprite* sprite = it->second->Find(key.substr(slash + 1));
    return sprite ? SpriteRef{it->second.get(), sprite} : SpriteRef{};
}

// ---------------------------------------------------------------- pointers and keys

void UiSystem::SetFocus(UiBehaviour* widget) {
    UiBehaviour* current = _focused.Get();
    if (current == widget)
        return;
    // Changed before the callbacks run, so a SetFocus made inside one compares with the new
    // widget.
    _focused = widget;
    if (current)
        current->OnBlur();
    if (widget)
        widget->OnFocus();
}

PointerEvent UiSystem::EventFor(const Pointer& pointer, Vec2 position, Vec2 delta) const {
    return {pointer.fingerId, position, delta, pointer.scale};
}

void UiSystem::RoutePointers() {
    for (int i = 0; i < _input.TouchCount(); ++i) {
        const Touch touch = _input.GetTouch(i);
        auto known = std::find_if(_pointers.begin(), _pointers.end(),
                                  [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            // A finger that begins again while still tracked has its old press cancelled, so there
            // is at most one entry per finger.
            if (known != _pointers.end()) {
                if (UiBehaviour* press = known->press.Get())
                    press->OnPointerCancel();
                _pointers.erase(known);
            }
            Press(touch.fingerId, touch.position);
            continue;
        }
        // A finger whose beginning was not seen here is ignored until it begins anew.
        if (known == _pointers.end())
            continue;
        if (touch.phase == TouchPhase::Moved)
            Move(*known, touch.position);
        else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (touch.phase == TouchPhase::Ended)
                Release(*known, touch.position);
            else if (UiBehaviour* press = known->press.Get())
                press->OnPointerCancel();
            _pointers.erase(std::find_if(_pointers.begin(), _pointers.end(),
                                         [&](const Pointer& p) { return p.fingerId == touch.fingerId; }));
        }
    }
    // Runs after the touches, so a press elsewhere in this frame has already taken the focus away,
    // and a widget just focused by a click gets this frame's keys.
    UiBehaviour* focused = _focused.Get();
    if (focused && !focused->IsLive())
        SetFocus(nullptr);
    else if (focused)
        focused->OnKeys(_input);
}

void UiSystem::Press(int fingerId, Vec2 position) {
    Pointer pointer{fingerId, position, position, 1.0f, nullptr, nullptr};
    HitTest(position, _hits);
    // The layout that HitTest has just built; the node index in the hits belongs to it.
    const UiLayout& layout = _layout;
    if (!_hits.empty()) {
        const std::vector<UiNode>& nodes = layout.Nodes();
        // The drag threshold and the events use the scale of the canvas that was hit; a press on
        // nothing keeps 1 and has no widgets.
        pointer.scale = layout.Canvases()[size_t(nodes[size_t(_hits.front().node)].canvas)].scale;
        bool pressDecided = false;
        for (int i = _hits.front().node; i >= 0; i = nodes[size_t(i)].parent) {
            UiBehaviour* widget = nodes[size_t(i)].behaviour;
            if (!widget)
                continue;
            const bool interactable = widget->SelfInteractable() && nodes[size_t(i)].interactable;
            if (!pressDecided && widget->AcceptsPress()) {
                // The nearest widget that takes presses settles it even when disabled, so a press
                // on a disabled button does not fall through to a button around it.
                pressDecided = true;
                if (interactable)
                    pointer.press = widget;
            }
            // A disabled widget that takes both presses and drags is passed over, so a scroll view
            // around it can still be dragged; one that takes drags only may be dragged even while
            // not interactable.
            if (!pointer.drag && widget->AcceptsDrag() && (interactable || !widget->AcceptsPress()))
                pointer.drag = widget;
        }
    }
    UiBehaviour* focused = _focused.Get();
    // The focus goes before OnPointerDown runs; pressing the focused widget itself keeps it.
    if (focused && focused != pointer.press.Get())
        SetFocus(nullptr);
    const PointerEvent event = EventFor(pointer, position, Vec2(0.0f));
    if (UiBehaviour* press = pointer.press.Get())
        press->OnPointerDown(event);
    // Looked up only after OnPointerDown, which may have hidden or disabled the drag widget.
    if (UiBehaviour* drag = pointer.drag.Get(); drag && drag->IsLive())
        drag->OnPotentialDrag(event);
    _pointers.push_back(pointer);
}

bool UiSystem::IsOver(UiBehaviour& widget, Vec2 position) {
    // Being within the widget's rectangle is not enough: the topmost hit must be the widget or
    // something below it in the tree, so a widget that gets covered counts as left.
    HitTest(position, _hits);
    if (_hits.empty())
        return false;
    const std::vector<UiNode>& nodes = _layout.Nodes();
    for (int i = _hits.front().node; i >= 0; i = nodes[size_t(i)].parent)
        if (nodes[size_t(i)].object == &widget.Owner())
            return true;
    return false;
}

void UiSystem::Move(Pointer& pointer, Vec2 position) {
    const Vec2 delta = position - pointer.last;
    pointer.last = position;
    UiBehaviour* press = pointer.press.Get();
    if (press && !press->IsLive()) {
        press->OnPointerCancel();
        pointer.press = nullptr;
        press = nullptr;
    }
    UiBehaviour* drag = pointer.drag.Get();
    // Measured straight from the press point, not along the path: at scale 2 the pointer must be
    // more than 24 screen pixels away.
    if (drag && !pointer.dragging && glm::length(position - pointer.start) > kDragThreshold * pointer.scale &&
        drag->IsLive()) {
        pointer.dragging = true;
        if (press && press != drag) {
            press->OnPointerCancel();
            pointer.press = nullptr;
            press = nullptr;
        }
        // The begin event carries the whole move since the press, while the OnDrag that follows in
        // the same call carries the last step only. At scale 2, steps of 20 and then 10 pixels the
        // same way give 30 here and 10 there, so adding both counts the last step twice.
        drag->OnBeginDrag(EventFor(pointer, position, position - pointer.start));
    }
    if (pointer.dragging && drag && drag->IsLive())
        drag->OnDrag(EventFor(pointer, position, delta));
    if (press)
        press->OnPressInside(IsOver(*press, position));
}

void UiSystem::Release(Pointer& pointer, Vec2 position) {
    // A release at a new place is handled as a move first, so a quick flick can still begin a drag
    // and cancel the press instead of ending as a click.
    if (position != pointer.last)
        Move(pointer, position);
    const PointerEvent event = EventFor(pointer, position, Vec2(0.0f));
    UiBehaviour* drag = pointer.drag.Get();
    if (UiBehaviour* press = pointer.press.Get()) {
        // Settled before OnPointerUp, whose handler may hide or move the widget.
        const bool inside = press->IsLive() && IsOver(*press, position);
        press->OnPointerUp(event);
        // A widget that takes both press and drag still gets its click after a drag, if released
        // over it.
        if (inside && (!pointer.dragging || drag == press)) {
            // Focus comes before the click, so OnPointerClick runs with the widget already
            // focused.
            if (press->AcceptsFocus())
                SetFocus(press);
            press->OnPointerClick(event);
        }
    }
    // The end of the drag comes last, after any release and click on the same widget.
    if (pointer.dragging && drag && drag->IsLive())
        drag->OnEndDrag(event);
}

}  // namespace engine
