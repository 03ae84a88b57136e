#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of the given radius (default 0.5) around the collider's centre; it scales with the largest
// axis of the object's scale.
class SphereCollider : public Collider {
  public:
    // Content fields: those of Collider, and radius.
    static void Describe(TypeBuilder<SphereCollider>& type);

    float Radius() const { return _radius; }
    // Finite and not negative; below 1 mm it is raised to 1 mm.
    void SetRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    const char* TypeName() const override { return "SphereCollider"; }
    void RepairShape() override { RepairLength("radius", _radius, 0.5f); }

  private:
    float _radius = 0.5f;
};

}  // namespace engine
