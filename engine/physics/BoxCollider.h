#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size (edge lengths, default 1 × 1 × 1) around the collider's centre, along the
// object's axes.
class BoxCollider : public Collider {
  public:
    // Content fields: those of Collider, and size.
    static void Describe(TypeBuilder<BoxCollider>& type);

    const Vec3& Size() const { return _size; }
    // Each edge: finite and not negative; below 1 mm it is raised to 1 mm.
    void SetSize(const Vec3& size);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    const char* TypeName() const override { return "BoxCollider"; }
    void RepairShape() override;

  private:
    Vec3 _size{1.0f};
};

}  // namespace engine
