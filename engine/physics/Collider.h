#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsActor;
class PhysicsWorld;
class RigidBody;
template <class T>
class TypeBuilder;

// Base of the box, sphere and capsule colliders: a shape on a scene object that takes part in the
// physics world while the component is live.
//
// A collider belongs to the nearest live RigidBody on its own object or above it; the colliders of one
// body move with it as one compound shape. A collider with no body above it is static: it does not
// move by physics, but follows its transform when code moves it (checked before every step).
// Shapes scale with the object's world scale (its absolute value); dimensions reaching zero that way
// are held at a minimum of 1 mm. Each collider's own object decides its layer and its tag.
//
// Friction combines as the average of the two colliders, bounciness as the larger of the two.
// Invalid values given to a setter are refused with a warning and the previous value stays.
class Collider : public Component {
  public:
    static constexpr float kMinimumExtent = 0.001f;

    // Content fields: center, isTrigger, friction, bounciness. Values read from content are checked
    // when the collider goes live: a bad one is replaced by the default, with a warning.
    static void Describe(TypeBuilder<Collider>& type);

    // Offset of the shape's centre in the object's local space.
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);
    // A trigger reports overlaps (OnTriggerEnter/Exit) and is passed through.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // 0 = ice and up; default 0.6.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    // 0 (default) = no bounce .. 1 = keeps its speed.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The live RigidBody on this object or the nearest one above it, or none.
    RigidBody* AttachedBody() const;

  protected:
    void OnEnable() final;
    void OnDisable() final;

    // Builds the shape for this collider at the given absolute world scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    // The component's name in messages ("BoxCollider").
    virtual const char* TypeName() const = 0;
    // Subclasses call this after a change of their dimensions.
    void ShapeChanged();
    // Logs the standard warning about a refused value of this collider.
    void WarnRefused(const char* field, float value, const char* reason) const;
    // Accepts a length for a dimension: refuses non-finite and negative values (false, with a
    // warning) and raises values below kMinimumExtent to it (with a warning).
    bool AcceptLength(const char* field, float& value) const;
    // For dimensions written straight into the fields (content): a bad length becomes the fallback,
    // one below kMinimumExtent the minimum, each with a warning.
    void RepairLength(const char* field, float& value, float fallback) const;
    // Checks the subclass's own fields that way.
    virtual void RepairShape() = 0;
    // A scaled dimension, held at kMinimumExtent.
    static float ScaledLength(float length, float scale);

  private:
    void RepairFields();

    friend class PhysicsWorld;
    friend class PhysicsActor;
    friend class ContactTracker;
    friend class TransformWatch;

    Vec3 _center{0.0f};
    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;

    // Set while registered with a physics world.
    PhysicsWorld* _physics = nullptr;
    uint32_t _physicsId = 0;
    PhysicsActor* _actor = nullptr;
    int _layer = 0;
    // Its entry in the physics world's TransformWatch.
    size_t _watch = static_cast<size_t>(-1);
};

}  // namespace engine
