#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Upright {

namespace detail {
template <class T>
struct ListenerCall {
    using Type = void (*)(void* owner, const T& value);
};
template <>
struct ListenerCall<void> {
    using Type = void (*)(void* owner);
};
// One distinct address per (owner type, handler): variables are never merged by the linker, unlike
// functions with identical bodies, so this is a safe identity for the handler.
template <class Owner, auto Handler>
inline constexpr char kHandlerTag = 0;
}  // namespace detail

// A channel listener: a handler bound to an owner. Its identity is the pair (owner, handler), so a
// listener built afresh for the same owner and method equals the one registered earlier:
//   channel.AddListener(GameEventListener<GameState>::Of<&CanvasManager::UpdateGameStateEvent>(this));
//   channel.RemoveListener(GameEventListener<GameState>::Of<&CanvasManager::UpdateGameStateEvent>(this));
template <class T>
class GameEventListener {
  public:
    using Call = typename detail::ListenerCall<T>::Type;

    // A member function of owner, taking the payload (by value or const reference) or nothing for void.
    template <auto Method, class Owner>
    static GameEventListener Of(Owner* owner) {
        GameEventListener listener;
        listener._owner = owner;
        listener._handler = &detail::kHandlerTag<Owner, Method>;
        if constexpr (std::is_void_v<T>) {
            listener._call = [](void* o) { (static_cast<Owner*>(o)->*Method)(); };
        } else {
            listener._call = [](void* o, const T& v) { (static_cast<Owner*>(o)->*Method)(v); };
        }
        if constexpr (std::is_base_of_v<engine::Object, Owner>)
            listener._ownerLife = static_cast<const engine::Object*>(owner)->LifeToken();
        return listener;
    }

    // A free function; its owner is none.
    template <auto Function>
    static GameEventListener Of() {
        GameEventListener listener;
        listener._handler = &detail::kHandlerTag<void, Function>;
        if constexpr (std::is_void_v<T>) {
            listener._call = [](void*) { Function(); };
        } else {
            listener._call = [](void*, const T& v) { Function(v); };
        }
        return listener;
    }

    bool operator==(const GameEventListener& other) const {
        return _owner == other._owner && _handler == other._handler;
    }

    // An owner that is an engine object and has been destroyed is never called.
    bool OwnerGone() const { return _ownerLife && !*_ownerLife; }

    template <class... V>
    void Invoke(const V&... value) const {
        _call(_owner, value...);
    }

  private:
    void* _owner = nullptr;
    const void* _handler = nullptr;
    Call _call = nullptr;
    std::shared_ptr<bool> _ownerLife;
};

}  // namespace Upright
