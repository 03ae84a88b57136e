/*
 * Turns anchors, pivot and size delta into a pivot point and a size inside a given parent
 * rectangle. The position is kept in the object's transform, so the setters here write to two
 * places: the fields and the transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("_anchorMin", &RectTransform::_anchorMin);
    t.Field("_anchorMax", &RectTransform::_anchorMax);
    t.Field("_pivot", &RectTransform::_pivot);
    t.Field("_sizeDelta", &RectTransform::_sizeDelta);
}

RectTransform::Placement RectTransform::Place(const UiRect& parent) const {
    const Vec2 parentSize = parent.Size();
    const Vec2 low = parent.min + _anchorMin * parentSize;
    const Vec2 high = parent.min + _anchorMax * parentSize;
    // A negative delta larger than the anchors' span gives size zero instead of an inverted
    // rectangle.
    const Vec2 size = glm::max(high - low + _sizeDelta, Vec2(0.0f));
    // The pivot's place between the anchors, so that a stretched element's sizeDelta grows it about
    // its pivot.
    const Vec2 reference = low + (high - low) * _pivot;
    return {reference + AnchoredPosition(), size};
}

Vec2 RectTransform::AnchoredPosition() const {
    return Vec2(GetTransform().LocalPosition());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 local = GetTransform().LocalPosition();
    // Keeps z, which the layout does not use here.
    GetTransform().SetLocalPosition(Vec3(position, local.z));
}

void RectTransform::Stretch(Vec2 marginMin, Vec2 marginMax) {
    SetAnchors(Vec2(0.0f), Vec2(1.0f));
    SetOffsets(marginMin, -marginMax);
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    // offsetMin = position - size * pivot, offsetMax = position + size * (1 - pivot).
    _sizeDelta = offsetMax - offsetMin;
    // Margins 10 and 30 give offsets 10 and -30, delta -40 and, with pivot 0.5, position -10.
    SetAnchoredPosition(offsetMin + _sizeDelta * _pivot);
}

}  // namespace engine
