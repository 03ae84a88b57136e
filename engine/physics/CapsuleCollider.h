#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around the collider's centre: a cylinder with a half sphere at each end, of the given
// radius (default 0.5) and total height (end to end, default 2) along the object's x, y or z axis
// (Direction 0, 1 or 2; default 1). A height below twice the radius makes it a sphere. The radius
// scales with the larger of the other two axes of the object's scale, the height with its own axis.
class CapsuleCollider : public Collider {
  public:
    // Content fields: those of Collider, and radius, height, direction.
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // 0, 1 or 2; anything else is refused.
    void SetDirection(int direction);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    const char* TypeName() const override { return "CapsuleCollider"; }
    void RepairShape() override;

  private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
