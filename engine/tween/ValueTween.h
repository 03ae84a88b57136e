#pragma once

#include <concepts>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4>;

// Drives any float or vector through a getter and a setter: from the getter's value when the tween
// begins to `end` (or, relative, to that value plus `end`).
template <TweenValue T>
class ValueTween final : public TweenCore {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, T end, double duration)
        : TweenCore(duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

  protected:
    void Begin() override {
        _from = _get();
        _to = IsRelative() ? _from + _end : _end;
    }
    void Apply(float progress) override {
        if (progress == 1.0f)
            _set(_to);
        else if (progress == 0.0f)
            _set(_from);
        else
            _set(_from + (_to - _from) * progress);
    }
    void DropAccessors() override {
        _get = nullptr;
        _set = nullptr;
    }

  private:
    Getter _get;
    Setter _set;
    T _end;
    T _from{};
    T _to{};
};

}  // namespace engine
