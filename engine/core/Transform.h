#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are computed
// through the parent chain on demand; hierarchies are shallow, so no caching is needed.
class Transform {
  public:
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

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    // Product of the scales up the chain; exact only without rotated, non-uniform parents.
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

    // Local space of this transform to world space and back.
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    glm::mat4 LocalToWorld() const;

  private:
    // Every write counts in the world's transform epoch, so that systems mirroring transforms (physics)
    // can skip their check when nothing was written since they last looked.
    void NoteWrite();

    SceneObject& _owner;
    Vec3 _localPosition{0.0f};
    Quat _localRotation = kIdentityRotation;
    Vec3 _localScale{1.0f};
};

}  // namespace engine
