#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

class SceneObject;

// Where the objects that fixed steps move are shown between those steps: world.Service<DrawnPoses>().
//
// The simulation moves its bodies only on fixed steps (50 a second by default) while frames come at
// the display's rate, so a body shown at its transform stands still on some frames and leaps on
// others. After each step the simulation hands over, per body it moved, its pose before and after
// the step; a frame shows the body that share of the way from the one to the other that game time
// has run into the next step (Time::FixedStepFraction): smooth, one step behind the simulation.
// Everything under the body's object is shown along with it.
//
// What code does to the transform between steps shows at once: the pose shown is the transform's,
// moved back by the part of the last step's motion not yet due. A jump made by code (Snap) leaves
// that motion out, so that a body put somewhere else is not shown sweeping there.
//
// For the picture only: transforms, the simulation and game logic never see a pose from here. Off
// by default (headless runs leave it off): every object is then shown at its transform and nothing
// is kept.
class DrawnPoses : public WorldService {
  public:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    explicit DrawnPoses(World& world);

    bool Enabled() const { return _enabled; }
    // Switching off forgets every step.
    void SetEnabled(bool enabled);

    // ---- from the simulation, after each step
    // Forgets every body's last step; the ones the step moved are recorded next.
    void BeginStep() { _steps.clear(); }
    void Record(const SceneObject& object, const Pose& before, const Pose& after);
    // The object no longer moves by steps (gone, or no longer simulated).
    void Forget(const SceneObject& object);
    // Code put the object where it is: its last step's motion (of the position, the rotation or
    // both) is no longer shown.
    void SnapPosition(const SceneObject& object);
    void SnapRotation(const SceneObject& object);

    // ---- for drawing: the transform's world pose as shown this frame
    // Without a step to show (switched off, or nothing moved by one), at a transform's cost.
    Vec3 Position(const Transform& transform) const {
        return _steps.empty() ? transform.Position() : ShownPosition(transform);
    }
    Quat Rotation(const Transform& transform) const {
        return _steps.empty() ? transform.Rotation() : ShownRotation(transform);
    }
    glm::mat4 LocalToWorld(const Transform& transform) const {
        return _steps.empty() ? transform.LocalToWorld() : ShownLocalToWorld(transform);
    }

  private:
    struct Step {
        Handle<const SceneObject> object;
        Vec3 motion;  // of the position over the step
        Quat before;
        Quat after;
    };
    // What separates the pose shown from the transform's: a turn about the stepped object's
    // position, then a shift.
    struct Lag {
        Vec3 pivot;
        Vec3 shift;
        Quat turn;
    };

    Vec3 ShownPosition(const Transform& transform) const;
    Quat ShownRotation(const Transform& transform) const;
    glm::mat4 ShownLocalToWorld(const Transform& transform) const;
    Step* Find(const SceneObject& object);
    // The lag of the nearest stepped object up the transform's chain; false when there is none.
    bool LagOf(const Transform& transform, Lag& lag) const;

    World& _world;
    bool _enabled = false;
    std::vector<Step> _steps;
};

}  // namespace engine
