/*
 * Records the local transforms of an object and its ancestors below a frame, then walks the live
 * chain in step with that record to classify what changed. A stamp that is still empty reports
 * Reparented for any chain of one object or more.
 */
#include "engine/physics/PoseStamp.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void PoseStamp::Capture(const SceneObject& object, const SceneObject* frame) {
    _links.clear();
    for (const SceneObject* o = &object; o && o != frame; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        _links.push_back({o, t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
    }
}

PoseStamp::Change PoseStamp::Compare(const SceneObject& object, const SceneObject* frame) const {
    Change change = Change::None;
    size_t i = 0;
    const SceneObject* o = &object;
    for (; o && o != frame; o = o->Parent(), ++i) {
        if (i >= _links.size() || _links[i].object != o)
            return Change::Reparented;
        const Transform& t = o->GetTransform();
        const Link& link = _links[i];
        // Rescaled outranks Moved, yet the walk goes on after either, since a re-parenting further
        // up outranks both.
        if (!SameBits(link.scale, t.LocalScale()))
            change = Change::Rescaled;
        else if (change == Change::None &&
                 (!SameBits(link.position, t.LocalPosition()) || !SameBits(link.rotation, t.LocalRotation())))
            change = Change::Moved;
    }
    // Either the root came before the frame, or recorded links are left over because the chain got
    // shorter.
    if (o != frame || i != _links.size())
        return Change::Reparented;
    return change;
}

}  // namespace engine
