/*
 * Keeps the last known local transforms of each body and collider chain, so that later writes to
 * them can be found and classified. Rebuild fills three flat arrays: entries, the links each entry
 * owns as a range, and starts sorted by object. A start object's move tag is its first index in
 * the sorted starts, which leads AppendEntriesOf from a moved transform to its entries. Compare
 * reads the live chain against the stored links, and Restamp makes the present values the new
 * baseline.
 */
#include "engine/physics/TransformWatch.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void TransformWatch::Rebuild(const std::vector<std::unique_ptr<PhysicsActor>>& actors) {
    _entries.clear();
    _links.clear();
    _starts.clear();
    for (const auto& actor : actors) {
        if (RigidBody* body = actor->Body())
            actor->_frameWatch = Add(body->Owner(), nullptr, *actor, nullptr);
        // A body is watched up to the root, its colliders only up to the actor's frame, so a write
        // at or above the frame leaves the collider entries unchanged.
        for (Collider* c : actor->Colliders())
            c->_watch = Add(c->Owner(), actor->Frame(), *actor, c);
        // Without a body, the first collider's entry stands in for the frame's.
        if (!actor->Body())
            actor->_frameWatch = actor->Colliders().empty() ? kNone : actor->Colliders().front()->_watch;
    }
    // Has to follow the last Add, because tags are indexes into the finished, sorted list.
    TrackStarts();
    _stale = false;
}

void TransformWatch::TrackStarts() {
    // std::less orders unrelated pointers reliably, which a plain < does not promise. Starts
    // sorted as A, A, B give A the tag 0 and B the tag 2.
    std::sort(_starts.begin(), _starts.end(), [](const Start& a, const Start& b) {
        return std::less<const SceneObject*>()(a.object, b.object) ||
               (a.object == b.object && a.entry < b.entry);
    });
    // Objects of an earlier list keep their old tags; AppendEntriesOf tells those apart by object.
    for (size_t i = 0; i < _starts.size(); ++i)
        if (i == 0 || _starts[i].object != _starts[i - 1].object)
            _starts[i].object->GetTransform().TrackMoves(static_cast<uint32_t>(i));
}

void TransformWatch::AppendEntriesOf(const Transform& moved, std::vector<uint32_t>& out) const {
    const SceneObject* object = &moved.Owner();
    // A tag that is out of date or past the end fails one of the two tests at once, and nothing is
    // appended. Only entries that start at the moved object are found, not those whose chain
    // passes through it.
    for (size_t i = moved.MoveTag(); i < _starts.size() && _starts[i].object == object; ++i)
        out.push_back(_starts[i].entry);
}

size_t TransformWatch::Add(SceneObject& object, const SceneObject* frame, PhysicsActor& actor,
                           Collider* collider) {
    // Links are kept by index, not by pointer, because _links may reallocate as later chains are
    // added.
    const auto first = static_cast<uint32_t>(_links.size());
    for (const SceneObject* o = &object; o && o != frame; o = o->Parent())
        _links.push_back(Stamp(*o));
    const auto count = static_cast<uint32_t>(_links.size()) - first;
    _entries.push_back({&object, frame, &actor, collider, first, count, collider ? collider->_layer : 0});
    _starts.push_back({&object, static_cast<uint32_t>(_entries.size() - 1)});
    return _entries.size() - 1;
}

TransformWatch::Link TransformWatch::Stamp(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    return {&object, t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

// The entry stays in its slot, as removing it would shift the indexes that colliders and actors
// hold. Restamp skips entries without an actor.
void TransformWatch::Blank(size_t index) {
    if (index < _entries.size())
        _entries[index].actor = nullptr;
}

void TransformWatch::Restamp(size_t index) {
    if (index >= _entries.size() || !_entries[index].actor)
        return;
    const Entry& entry = _entries[index];
    uint32_t i = entry.firstLink;
    // A chain that got shorter leaves its last links untouched, and Compare then reports
    // Reparented because of them.
    for (const SceneObject* o = entry.object; o && o != entry.frame; o = o->Parent(), ++i) {
        if (i == entry.firstLink + entry.linkCount) {
            _stale = true;  // the chain grew: the next sync remakes the list
            return;
        }
        _links[i] = Stamp(*o);
    }
}

TransformWatch::Change TransformWatch::Differs(const Link& link, const Transform& t) {
    // Scale is tested first because a link gives one answer and a rescale outranks a move.
    // Comparing bytes makes 0 and -0 differ, while an unchanged NaN counts as equal.
    if (std::memcmp(&link.scale, &t.LocalScale(), sizeof(Vec3)) != 0)
        return Change::Rescaled;
    if (std::memcmp(&link.position, &t.LocalPosition(), sizeof(Vec3)) != 0 ||
        std::memcmp(&link.rotation, &t.LocalRotation(), sizeof(Quat)) != 0)
        return Change::Moved;
    return Change::None;
}

TransformWatch::Change TransformWatch::Compare(const Entry& entry) const {
    Change change = Change::None;
    const Link* link = _links.data() + entry.firstLink;
    const Link* end = link + entry.linkCount;
    const SceneObject* o = entry.object;
    for (; o && o != entry.frame; o = o->Parent(), ++link) {
        if (link == end || link->object != o)
            return Change::Reparented;
        // std::max goes by the enumerators' order, so Change must keep Moved below Rescaled.
        change = std::max(change, Differs(*link, o->GetTransform()));
    }
    return (o != entry.frame || link != end) ? Change::Reparented : change;
}

}  // namespace engine
