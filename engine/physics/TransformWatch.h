#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class PhysicsActor;
class SceneObject;
class Transform;

// The object chains the simulation follows, in one flat list checked before every step: each body's
// own chain up to the root, and each collider's chain up to its actor's frame. For each chain it keeps
// the local transforms it last saw; comparing them with the live ones (bitwise, so any write that
// changes a value is seen, and reading back what was written is not) tells whether code moved,
// rescaled or re-parented anything in it.
//
// Entries copy what the check needs (the collider's layer too), so that it reads only the objects.
// The list is made all at once from the actors, taking every stamp anew, so only when nothing is
// pending; an entry whose actor or collider goes away is blanked at once, so that the list never
// points at anything gone.
//
// The object each chain starts from is tracked (Transform::TrackMoves): a write anywhere up its
// chain puts it on the world's list of moved transforms, and only the entries of those objects
// are compared. Objects that nothing moves cost nothing per step.
class TransformWatch {
  public:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    enum class Change { None, Moved, Rescaled, Reparented };

    struct Entry {
        const SceneObject* object;
        const SceneObject* frame;
        PhysicsActor* actor;  // none: blanked
        Collider* collider;   // none: the body's own chain
        uint32_t firstLink;
        uint32_t linkCount;
        int layer;  // the collider's layer as the simulation has it
    };

    // Whether actors or colliders changed since the list was made.
    bool IsStale() const { return _stale; }
    void MarkStale() { _stale = true; }
    void Rebuild(const std::vector<std::unique_ptr<PhysicsActor>>& actors);
    void Blank(size_t index);
    // Takes a new stamp of an entry's chain (after its pose was pushed or pulled).
    void Restamp(size_t index);

    const std::vector<Entry>& Entries() const { return _entries; }
    Change Compare(const Entry& entry) const;
    // Appends the indices of the entries whose chain starts at a moved transform's object.
    void AppendEntriesOf(const Transform& moved, std::vector<uint32_t>& out) const;

  private:
    struct Link {
        const SceneObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    // An entry by the object its chain starts from; the entries of one object are neighbours.
    struct Start {
        SceneObject* object;
        uint32_t entry;
    };

    size_t Add(SceneObject& object, const SceneObject* frame, PhysicsActor& actor, Collider* collider);
    void TrackStarts();
    static Link Stamp(const SceneObject& object);
    static Change Differs(const Link& link, const Transform& t);

    std::vector<Entry> _entries;
    std::vector<Link> _links;
    // Sorted by object; a tracked transform's tag is the place of its object's first start.
    std::vector<Start> _starts;
    bool _stale = false;
};

}  // namespace engine
