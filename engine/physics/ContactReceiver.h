#pragma once

namespace engine {

class Collider;
class Contact;

// Implemented, next to engine::Component, by components that want to hear about contacts:
//
//   class Bottle : public engine::Component, public engine::ContactReceiver { ... };
//
// A receiver hears the contacts of every collider on its own object and, when its object carries a
// RigidBody, of every collider that body carries (colliders on child objects included). Only live
// receivers (enabled, object active) are called, on the main thread, at these points:
//
//   OnContactBegin   after the physics step in which two solid colliders started to touch
//   OnContactStay    after every later physics step while they still touch
//   OnContactEnd     after the step in which they stopped touching, or, at once, when one of them is
//                    disabled or destroyed (its object too); also when one of them became a trigger
//   OnTriggerEnter   after the step in which a collider started to overlap a trigger (either side
//                    may be the trigger; both sides hear it)
//   OnTriggerExit    when that overlap ends, by the same rules as OnContactEnd
//
// Colliders touch while their surfaces are within kTouchDistance. A contact needs at least one
// non-kinematic body; a trigger overlap needs at least one body, of any kind. Both need the two colliders'
// layers to collide in the world's layer matrix. Callbacks may create, destroy, enable and disable anything
// and run queries.
class ContactReceiver {
  public:
    virtual ~ContactReceiver() = default;

    virtual void OnContactBegin(const Contact& /*contact*/) {}
    virtual void OnContactStay(const Contact& /*contact*/) {}
    virtual void OnContactEnd(const Contact& /*contact*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
