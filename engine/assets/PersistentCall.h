#pragma once

#include <functional>
#include <utility>

#include "engine/assets/MethodInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

// One call that a content file binds into a callback list: a method of a component of the same file,
// with the entry's own argument or with the value the invoking event carries. A target destroyed
// since is skipped.
struct PersistentCall {
    Handle<Component> target;
    std::function<void(Component&, const CallArgument&)> method;
    CallArgument argument;
    bool passesEventValue = false;

    template <class... EventValue>
    void operator()(EventValue... eventValue) const {
        Component* component = target.Get();
        if (!component)
            return;
        if constexpr (sizeof...(EventValue) == 1) {
            if (passesEventValue) {
                method(*component, CallArgument(std::in_place_type<EventValue>..., eventValue...));
                return;
            }
        }
        method(*component, argument);
    }
};

}  // namespace engine
