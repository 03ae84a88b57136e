#pragma once

#include <cstdint>

namespace engine {

// The per-frame hooks of a component, as a set: the world keeps one list per hook and puts a
// component only in the lists of the hooks its type overrides (see FrameHookDetector).
enum class FrameHooks : uint8_t { None = 0, PhysicsStep = 1, Update = 2, LateUpdate = 4, All = 7 };

constexpr FrameHooks operator|(FrameHooks a, FrameHooks b) {
    return FrameHooks(uint8_t(a) | uint8_t(b));
}
constexpr bool Uses(FrameHooks set, FrameHooks hook) {
    return (uint8_t(set) & uint8_t(hook)) != 0;
}

}  // namespace engine
