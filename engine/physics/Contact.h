#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// A contact between two colliders, as seen from one of them ("this" collider). Handed to
// ContactReceiver callbacks by reference; it and everything it names are valid during the call only.
class Contact {
  public:
    static constexpr size_t kMaxPoints = 4;

    Contact(Collider& self, Collider& other, RigidBody* otherBody, const Vec3& relativeVelocity);
    void AddPoint(const ContactPoint& point);

    // The collider of the receiving side, and the one it touches.
    Collider& ThisCollider() const { return *_self; }
    Collider& OtherCollider() const { return *_other; }
    // The other collider's own object and its tag.
    SceneObject& OtherObject() const;
    const std::string& OtherTag() const;
    // The body that carries the other collider (its own or the nearest one above it), or none.
    RigidBody* OtherBody() const { return _otherBody; }
    // The touched object: the object of OtherBody(), or OtherObject() when the collider is static.
    SceneObject& OtherBodyObject() const;

    // Up to kMaxPoints points; empty for a contact that ended.
    std::span<const ContactPoint> Points() const { return {_points.data(), _pointCount}; }
    // Velocity of this side's body minus the other side's (static sides count as still), taken
    // before the step resolved the contact: for a landing it points down at the impact speed.
    const Vec3& RelativeVelocity() const { return _relativeVelocity; }

  private:
    Collider* _self;
    Collider* _other;
    RigidBody* _otherBody;
    Vec3 _relativeVelocity;
    std::array<ContactPoint, kMaxPoints> _points{};
    size_t _pointCount = 0;
};

}  // namespace engine
