#include "engine/physics/TransformWatch.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void TransformWatch::Rebuild(const std::vector<std::unique_ptr<PhysicsActor>>& actors) {
    _entries.clear();
    _links.clear();
    for (const auto& actor : actors) {
        if (RigidBody* body = actor->Body())
            actor->_frameWatch = Add(body->Owner(), nullptr, *actor, nullptr);
        for (Collider* c : actor->Colliders())
            c->_watch = Add(c->Owner(), actor->Frame(), *actor, c);
        if (!actor->Body())
            actor->_frameWatch = actor->Colliders().empty() ? kNone : actor->Colliders().front()->_watch;
    }
    _stale = false;
}

size_t TransformWatch::Add(const SceneObject& object, const SceneObject* frame, PhysicsActor& actor,
                           Collider* collider) {
    const auto first = static_cast<uint32_t>(_links.size());
    for (const SceneObject* o = &object; o && o != frame; o = o->Parent())
        _links.push_back(Stamp(*o));
    const auto count = static_cast<uint32_t>(_links.size()) - first;
    _entries.push_back({&object, frame, &actor, collider, first, count, collider ? collider->_layer : 0});
    return _entries.size() - 1;
}

TransformWatch::Link TransformWatch::Stamp(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    return {&object, t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

void TransformWatch::Blank(size_t index) {
    if (index < _entries.size())
        _entries[index].actor = nullptr;
}

void TransformWatch::Restamp(size_t index) {
    if (index >= _entries.size() || !_entries[index].actor)
        return;
    const Entry& entry = _entries[index];
    uint32_t i = entry.firstLink;
    for (const SceneObject* o = entry.object; o && o != entry.frame; o = o->Parent(), ++i) {
        if (i == entry.firstLink + entry.linkCount) {
            _stale = true;  // the chain grew: the next sync remakes the list
            return;
        }
        _links[i] = Stamp(*o);
    }
}

TransformWatch::Change TransformWatch::Differs(const Link& link, const Transform& t) {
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
        change = std::max(change, Differs(*link, o->GetTransform()));
    }
    return (o != entry.frame || link != end) ? Change::Reparented : change;
}

}  // namespace engine
