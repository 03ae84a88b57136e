/*
 * Keeps world-space values in step with local ones. Writes, including world-space ones converted
 * through the parent, store a local value and then clear cache flags down the tree; reads rebuild
 * one value at a time, recursing up to the first ancestor that still holds what is needed. That
 * recursion leaves a flag on each ancestor it passes, so a transform with no flags has none below
 * it either, and the downward walk relies on this.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    WorldPoseChanged();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // A root hands this out unchanged as its world rotation, so it has to be unit length here.
    _localRotation = glm::normalize(rotation);
    WorldPoseChanged();
}

void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    WorldPoseChanged();
}

Transform* Transform::Parent() const {
    SceneObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::WorldPoseChanged() {
    ReportMove();
    if (_cached == 0)
        return;  // dropped before, and so was everything below; tracked ones were reported then
    _cached = 0;
    for (SceneObject* child : _owner.Children())
        child->GetTransform().WorldPoseChanged();
}

void Transform::ReportMove() {
    if (_moveTag != kUntracked && _movedSlot < 0)
        _owner.GetWorld().NoteMoved(*this);
}

void Transform::TrackMoves(uint32_t tag) {
    _moveTag = tag;
    Listen();
}

void Transform::Listen() {
    // Stops at the first listening ancestor: a drop clears the flag downward, so everything above
    // a listening transform still listens.
    for (Transform* t = this; t && !(t->_cached & kListening); t = t->Parent())
        t->_cached |= kListening;
}

const glm::mat4& Transform::CachedMatrix() const {
    if (!(_cached & kMatrix)) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (1,0,0), local (1,0,0) lands at (3,0,0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                                glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
        const Transform* parent = Parent();
        _localToWorld = parent ? parent->CachedMatrix() * local : local;
        _cached |= kMatrix;
    }
    return _localToWorld;
}

const glm::mat4& Transform::CachedInverse() const {
    if (!(_cached & kInverse)) {
        _worldToLocal = glm::inverse(CachedMatrix());
        _cached |= kInverse;
    }
    return _worldToLocal;
}

const Vec3& Transform::CachedPosition() const {
    if (!(_cached & kPosition)) {
        const Transform* parent = Parent();
        _position = parent ? parent->TransformPoint(_localPosition) : _localPosition;
        _cached |= kPosition;
    }
    return _position;
}

const Quat& Transform::CachedRotation() const {
    if (!(_cached & kRotation)) {
        const Transform* parent = Parent();
        _rotation = parent ? glm::normalize(parent->CachedRotation() * _localRotation) : _localRotation;
        _cached |= kRotation;
    }
    return _rotation;
}

const Vec3& Transform::CachedScale() const {
    if (!(_cached & kScale)) {
        const Transform* parent = Parent();
        _lossyScale = parent ? parent->CachedScale() * _localScale : _localScale;
        _cached |= kScale;
    }
    return _lossyScale;
}

void Transform::SetPosition(const Vec3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    const Transform* parent = Parent();
    // World is parent times local, so the parent's turn is undone from the left: 120 degrees about
    // Y under a parent at 90 gives a local 30.
    SetLocalRotation(parent ? glm::inverse(parent->CachedRotation()) * rotation : rotation);
}

}  // namespace engine
