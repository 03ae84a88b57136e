#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasScaleMode {
    Expand,              // the whole reference layout fits: scale by the smaller of width and height ratios
    Shrink,              // the layout covers the screen: the larger ratio
    MatchWidthOrHeight,  // between the two ratios by _match (0 width, 1 height), blended logarithmically
};

// The root of a UI tree: every object below it is laid out in reference pixels (a portrait 720 × 1280
// by default) and drawn over the 3D picture in hierarchy order, parents under children, earlier
// siblings under later ones. The canvas scales the reference layout to the screen; its own rectangle
// is the whole screen in reference pixels (wider or taller than the reference where the screen's
// shape differs). Canvases draw in order of _sortOrder (higher on top), then of activation.
//
// A canvas inside another's tree is an element of that tree and draws in its place there, unless it
// overrides the sorting: then it draws and takes touches by its own _sortOrder like a root canvas
// (over screens that share its layer: a tutorial overlay), still faded and switched by the canvas
// groups above it (masks above it do not clip it).
//
// Content fields: _referenceResolution [720, 1280], _scaleMode [Expand], _match [0.5] (for
// MatchWidthOrHeight), _sortOrder [0], _overrideSorting [false], _safeAreaInsets [0, 0, 0, 0] (left,
// bottom, right, top in reference pixels: a notch to lay out around where the platform reports none).
class Canvas : public Component {
  public:
    static void Describe(TypeBuilder<Canvas>& t);

    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 size) { _referenceResolution = size; }
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    float Match() const { return _match; }
    void SetMatch(float match) { _match = match; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool override) { _overrideSorting = override; }
    Vec4 SafeAreaInsets() const { return _safeAreaInsets; }
    void SetSafeAreaInsets(Vec4 insets) { _safeAreaInsets = insets; }

    // Screen pixels per reference pixel on a screen of `screen` pixels.
    float ScaleFor(Vec2 screen) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 _referenceResolution{720.0f, 1280.0f};
    CanvasScaleMode _scaleMode = CanvasScaleMode::Expand;
    float _match = 0.5f;
    int _sortOrder = 0;
    bool _overrideSorting = false;
    Vec4 _safeAreaInsets{0.0f};
};

}  // namespace engine
