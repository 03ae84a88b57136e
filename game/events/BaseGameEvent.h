#pragma once

#include <algorithm>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/events/GameEventListener.h"

namespace Upright {

// A channel: one component raises it, any number listen, neither holds the other. Channels are data
// assets shared by every component that references them, so their listener lists outlive scenes;
// each listener must remove itself when it is destroyed.
//
// Raise calls the listeners registered when the raise began, in registration order, synchronously.
// A nested raise (from a handler) runs to completion before the outer one goes on, and the outer one
// keeps delivering its own value. Listeners added or removed during a raise take part from the next.
template <class T = void>
class BaseGameEvent : public engine::DataAsset {
  public:
    using Listener = GameEventListener<T>;

    void AddListener(const Listener& listener) { _gameEvent.push_back(listener); }
    // Removes every registration of this owner and handler; an unknown listener is ignored.
    void RemoveListener(const Listener& listener) { std::erase(_gameEvent, listener); }

    // Takes the value by copy: a handler that changes the raiser's state must not change what the
    // remaining listeners of this raise receive.
    void RaiseEvent(T value) {
        const std::vector<Listener> listeners = _gameEvent;
        for (const Listener& listener : listeners)
            if (!listener.OwnerGone())
                listener.Invoke(value);
    }

  protected:
    BaseGameEvent() = default;

  private:
    std::vector<Listener> _gameEvent;
};

// The channel without payload.
template <>
class BaseGameEvent<void> : public engine::DataAsset {
  public:
    using Listener = GameEventListener<void>;

    void AddListener(const Listener& listener) { _gameEvent.push_back(listener); }
    void RemoveListener(const Listener& listener) { std::erase(_gameEvent, listener); }
    void RaiseEvent() {
        const std::vector<Listener> listeners = _gameEvent;
        for (const Listener& listener : listeners)
            if (!listener.OwnerGone())
                listener.Invoke();
    }

  protected:
    BaseGameEvent() = default;

  private:
    std::vector<Listener> _gameEvent;
};

}  // namespace Upright
