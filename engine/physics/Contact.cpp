/*
 * Fills and reads one side's view of a contact: points go into a fixed array, and the object
 * lookups go through the other collider or the body that carries it.
 */
#include "engine/physics/Contact.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Contact::Contact(Collider& self, Collider& other, RigidBody* otherBody, const Vec3& relativeVelocity)
    : _self(&self), _other(&other), _otherBody(otherBody), _relativeVelocity(relativeVelocity) {}

void Contact::AddPoint(const ContactPoint& point) {
    // A fifth point is dropped without notice; the first four stay.
    if (_pointCount < kMaxPoints)
        _points[_pointCount++] = point;
}

SceneObject& Contact::OtherObject() const {
    return _other->Owner();
}

const std::string& Contact::OtherTag() const {
    return _other->Owner().Tag();
}

SceneObject& Contact::OtherBodyObject() const {
    return _otherBody ? _otherBody->Owner() : _other->Owner();
}

}  // namespace engine
