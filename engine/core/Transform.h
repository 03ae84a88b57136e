#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent.
//
// World values are cached: each is worked out on its first read after a write (from the parent's
// cached values, with the same arithmetic in the same order every time, so a cached value is bit
// for bit the one a fresh walk of the chain gives) and read as a load after that. A write, or a
// new parent, drops the caches of the transform and of every transform below it; the walk stops
// at a transform whose caches are already dropped, since those below it are dropped too.
//
// A transform can be tracked (TrackMoves): its world pose, its parent chain or its object's layer
// changing puts it once on the world's list of moved transforms, so that a system mirroring
// transforms (physics) looks only at those instead of all of them every step.
class Transform {
  public:
    static constexpr uint32_t kUntracked = ~uint32_t{0};

    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& Owner() const { return _owner; }
    Transform* Parent() const;

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 Position() const { return CachedPosition(); }
    Quat Rotation() const { return CachedRotation(); }
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    // Product of the scales up the chain; exact only without rotated, non-uniform parents.
    Vec3 LossyScale() const { return CachedScale(); }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

    // Local space of this transform to world space and back.
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(CachedMatrix() * glm::vec4(local, 1.0f)); }
    Vec3 InverseTransformPoint(const Vec3& world) const {
        return Vec3(CachedInverse() * glm::vec4(world, 1.0f));
    }
    Vec3 TransformDirection(const Vec3& local) const { return CachedRotation() * local; }
    glm::mat4 LocalToWorld() const { return CachedMatrix(); }

    // The tracker's tag (its own index for the transform), or kUntracked.
    uint32_t MoveTag() const { return _moveTag; }
    void TrackMoves(uint32_t tag);
    void StopTrackingMoves() { _moveTag = kUntracked; }

  private:
    friend class SceneObject;
    friend class World;

    // kListening holds no value: it keeps a tracked transform and its ancestors from reading as
    // dropped, so that the next change up the chain walks down to it.
    enum Cached : uint8_t {
        kMatrix = 1,
        kInverse = 2,
        kPosition = 4,
        kRotation = 8,
        kScale = 16,
        kListening = 32
    };

    // The world values below no longer hold: drop them here and below, and report tracked
    // transforms as moved.
    void WorldPoseChanged();
    void ReportMove();
    // Makes sure that the next change up the chain reaches this transform again (see
    // World::TakeMovedTransforms).
    void Listen();

    // References into the caches, valid until the next write anywhere up the chain.
    const glm::mat4& CachedMatrix() const;
    const glm::mat4& CachedInverse() const;
    const Vec3& CachedPosition() const;
    const Quat& CachedRotation() const;
    const Vec3& CachedScale() const;

    SceneObject& _owner;
    Vec3 _localPosition{0.0f};
    Quat _localRotation = kIdentityRotation;
    Vec3 _localScale{1.0f};

    mutable uint8_t _cached = 0;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable Vec3 _position{0.0f};
    mutable Quat _rotation = kIdentityRotation;
    mutable Vec3 _lossyScale{1.0f};

    uint32_t _moveTag = kUntracked;
    // Its place in the world's list of moved transforms, or -1.
    int32_t _movedSlot = -1;
};

}  // namespace engine
