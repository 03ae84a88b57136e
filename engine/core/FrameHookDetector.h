#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"

namespace engine {

// Finds, from a component type alone, which per-frame hooks it overrides, so that no type has to
// say so by hand (and none can say it wrongly).
//
// The test: `&T::OnUpdate` names Component's own hook, of type `void (Component::*)()`, only when
// neither T nor a class between it and Component declares OnUpdate. A redeclaration either has
// another class in its type (a public override) or is protected or private in a class this
// detector is no friend of, so that the expression is not valid here (access is part of the
// check). Anything unexpected, such as an ambiguous name, counts as overridden: the component is
// then called, which is only slower.
struct FrameHookDetector {
    template <class T>
    static constexpr FrameHooks Of() {
        static_assert(std::is_base_of_v<Component, T>);
        using Hook = void (Component::*)();
        FrameHooks used = FrameHooks::None;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Hook>; })
            used = used | FrameHooks::PhysicsStep;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), Hook>; })
            used = used | FrameHooks::Update;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Hook>; })
            used = used | FrameHooks::LateUpdate;
        return used;
    }
};

// The per-frame hooks the component type T overrides.
template <class T>
inline constexpr FrameHooks kFrameHooksOf = FrameHookDetector::Of<T>();

}  // namespace engine
