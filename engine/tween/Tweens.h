#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Object;
class Transform;

// Shortcuts to the TweenManager for game code:
//
//     engine::Tweens::Move(GetTransform(), target, 0.5).SetEase(engine::Ease::OutQuad);
//
// Transform tweens use the transform's world; the others World::Current(). When there is no world the
// call logs an error and returns an empty (inactive) Tween.
class Tweens {
  public:
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, double seconds) {
        TweenManager* manager = Manager();
        return manager ? manager->To<T>(std::move(get), std::move(set), end, seconds) : Tween{};
    }
    static Tween Rotation(std::function<Vec3()> getEuler, std::function<void(Vec3)> setEuler, Vec3 endEuler,
                          double seconds, RotateMode mode = RotateMode::Shortest);

    static Tween Move(Transform& transform, Vec3 worldPosition, double seconds);
    static Tween MoveLocal(Transform& transform, Vec3 localPosition, double seconds);
    static Tween Rotate(Transform& transform, Vec3 worldEuler, double seconds,
                        RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(Transform& transform, Vec3 localEuler, double seconds,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform& transform, Vec3 localScale, double seconds);

    static int KillByTarget(const void* target, bool complete = false);
    static int KillByTarget(const Object* target, bool complete = false);

    // The current world's manager, or none (with a logged error) when there is no world.
    static TweenManager* Manager();

  private:
    static TweenManager& ManagerOf(Transform& transform);
};

}  // namespace engine
