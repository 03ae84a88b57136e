/*
 * Holds what the collider shapes share: checked fields, registration with the physics world and
 * the search for the owning body. Values set by code are refused or raised at once, while values
 * from content are repaired in OnEnable, before registration. Changes to the centre, trigger flag
 * or dimensions reach the physics world through ShapeChanged, which does nothing while the
 * collider is unregistered.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <sstream>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("center", &Collider::_center);
    type.Field("isTrigger", &Collider::_isTrigger);
    type.Field("friction", &Collider::_friction);
    type.Field("bounciness", &Collider::_bounciness);
}

void Collider::SetCenter(const Vec3& center) {
    if (!Finite(center)) {
        // The warning prints a single number, so NAN stands for the whole vector.
        WarnRefused("center", NAN, "is not finite");
        return;
    }
    _center = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    // The negated comparison also refuses NaN; infinity needs the second test.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        WarnRefused("friction", friction, "must be 0 or more");
        return;
    }
    _friction = friction;
}

void Collider::SetBounciness(float bounciness) {
    if (!(bounciness >= 0.0f && bounciness <= 1.0f)) {
        WarnRefused("bounciness", bounciness, "must be within 0..1");
        return;
    }
    _bounciness = bounciness;
}

RigidBody* Collider::AttachedBody() const {
    // Walks from the owner up to the root and returns the first live body, so a disabled one is
    // passed over in favour of a live one higher up.
    for (const SceneObject* o = &Owner(); o; o = o->Parent())
        for (RigidBody* body : o->GetComponents<RigidBody>())
            if (body->IsLive())
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    RepairFields();
    GetWorld().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_physics)
        _physics->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (_physics)
        _physics->ColliderChanged(*this);
}

void Collider::WarnRefused(const char* field, float value, const char* reason) const {
    std::ostringstream text;
    text << TypeName() << " on '" << Owner().Name() << "': " << field << " " << value << " " << reason
         << "; the previous value stays";
    Log::Warning(text.str());
}

// Works on the caller's copy: value may be raised in place, and the caller stores it only on true.
// For example, 0.0002 becomes 0.001 and is accepted, while -1 is refused.
bool Collider::AcceptLength(const char* field, float& value) const {
    if (!std::isfinite(value) || value < 0.0f) {
        WarnRefused(field, value, "must be a finite length of 0 or more");
        return false;
    }
    if (value < kMinimumExtent) {
        std::ostringstream text;
        text << TypeName() << " on '" << Owner().Name() << "': " << field << " " << value
             << " is below the smallest "
             << "extent; using " << kMinimumExtent;
        Log::Warning(text.str());
        value = kMinimumExtent;
    }
    return true;
}

// Unlike the setters, this has no earlier good value to keep, so bad fields get their defaults.
// RepairShape then does the same for the subclass's dimensions.
void Collider::RepairFields() {
    auto repair = [&](const char* field, float& value, float fallback, bool valid) {
        if (valid)
            return;
        std::ostringstream text;
        text << TypeName() << " on '" << Owner().Name() << "': " << field << " " << value
             << " is out of range; using " << fallback;
        Log::Warning(text.str());
        value = fallback;
    };
    repair("friction", _friction, 0.6f, std::isfinite(_friction) && _friction >= 0.0f);
    repair("bounciness", _bounciness, 0.0f, _bounciness >= 0.0f && _bounciness <= 1.0f);
    if (!Finite(_center)) {
        Log::Warning(std::string(TypeName()) + " on '" + Owner().Name() +
                     "': center is not finite; using 0, 0, 0");
        _center = Vec3(0.0f);
    }
    RepairShape();
}

void Collider::RepairLength(const char* field, float& value, float fallback) const {
    if (std::isfinite(value) && value >= kMinimumExtent)
        return;
    // With a fallback of 0.5, a value of 0 becomes 0.001, while -2 or NaN becomes 0.5.
    const float repaired = (std::isfinite(value) && value >= 0.0f) ? kMinimumExtent : fallback;
    std::ostringstream text;
    text << TypeName() << " on '" << Owner().Name() << "': " << field << " " << value << " is "
         << (repaired == kMinimumExtent ? "below the smallest extent" : "not a finite length of 0 or more")
         << "; using " << repaired;
    Log::Warning(text.str());
    value = repaired;
}

// The floor applies after scaling, so a length of 2 at scale 0 still gives 0.001 and not a flat
// shape.
float Collider::ScaledLength(float length, float scale) {
    return std::max(length * scale, kMinimumExtent);
}

}  // namespace engine
