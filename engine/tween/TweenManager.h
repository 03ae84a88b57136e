#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/tween/EulerTween.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Object;
class Transform;

// Runs the tweens of one world: world.Service<TweenManager>().
//
// Once per frame, at FrameStage::AfterUpdate, every active tween advances by the frame's game time
// (DeltaTime, so a time scale of 0 holds it) or, when unscaled, by the real frame time. A tween is
// first advanced in the frame after the one it was made in, so that it runs for its full duration
// from where things stood when it was made. Tweens made, killed or completed from callbacks during
// the pass are handled safely; new ones join in the next frame.
//
// Transform tweens use the transform as their target (for KillByTarget) and are killed silently once
// the transform's object has been destroyed.
class TweenManager : public WorldService {
  public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A float, Vec2, Vec3 or Vec4 from its current value (read when the tween begins) to `end`.
    template <TweenValue T>
    Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
             T end, double seconds) {
        if (!HasAccessors(static_cast<bool>(get), static_cast<bool>(set)))
            return {};
        return Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, seconds));
    }
    // Euler angles in degrees through a getter and a setter (see EulerTween).
    Tween Rotation(std::function<Vec3()> getEuler, std::function<void(Vec3)> setEuler, Vec3 endEuler,
                   double seconds, RotateMode mode = RotateMode::Shortest);

    Tween Move(Transform& transform, Vec3 worldPosition, double seconds);
    Tween MoveLocal(Transform& transform, Vec3 localPosition, double seconds);
    Tween Rotate(Transform& transform, Vec3 worldEuler, double seconds,
                 RotateMode mode = RotateMode::Shortest);
    Tween RotateLocal(Transform& transform, Vec3 localEuler, double seconds,
                      RotateMode mode = RotateMode::Shortest);
    Tween Scale(Transform& transform, Vec3 localScale, double seconds);

    // Takes in a tween of any kind.
    Tween Add(std::shared_ptr<TweenCore> tween);

    // Kills every active tween with this target; returns how many.
    int KillByTarget(const void* target, bool complete = false);
    int KillByTarget(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    size_t ActiveCount() const;

  private:
    static bool HasAccessors(bool hasGetter, bool hasSetter);
    Tween OnTransform(Transform& transform, std::shared_ptr<TweenCore> tween);
    int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);
    void Update();
    void Compact();

    World& _world;
    World::HookId _hook = 0;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    bool _updating = false;
};

}  // namespace engine
