#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

// The player's input of the current frame: touches with phases and keys. A platform back end (the
// window) or a test feeds raw events between frames; at the start of each frame (BeginFrame) they
// become the frame's state, so every component sees the same input for the whole frame:
//   - a finger pressed since the last frame reads Began this frame, then Moved or Stationary;
//   - a finger lifted reads Ended for one frame and is then gone;
//   - a key pressed reads down this frame only, held until it is released.
// On a desktop the mouse's left button is finger 0.
class Input : public WorldService {
  public:
    explicit Input(World& world);
    ~Input() override;

    // ---- read by game code
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // Index 0 is the oldest finger still down. Out-of-range indices give a default touch.
    Touch GetTouch(int index) const;
    bool GetKeyDown(Key key) const { return _keys[Index(key)].down; }
    bool GetKey(Key key) const { return _keys[Index(key)].held; }
    // The text typed since the last frame (UTF-8), in order; each press of Backspace reads as '\b'.
    std::string_view TypedText() const { return _typed; }
    // Whether the finger's position lies on an interface element, by the UI's hit test. Without a
    // hit test installed nothing is over the UI.
    bool IsPointerOverUI(int fingerId) const;

    // ---- fed by the platform back end or by tests
    void PressFinger(int fingerId, Vec2 position);
    void MoveFinger(int fingerId, Vec2 position);
    void ReleaseFinger(int fingerId);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TypeText(std::string_view utf8) { _typedSinceFrame.append(utf8); }
    // The UI module installs its hit test here: true when the point lies on an interface element.
    void SetUiHitTest(std::function<bool(Vec2)> hitTest) { _uiHitTest = std::move(hitTest); }

  private:
    struct Finger {
        int fingerId;
        Vec2 position;
        bool pressed;   // pressed since the last frame
        bool moved;     // moved since the last frame
        bool released;  // released since the last frame
        bool gone = false;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool pressedSinceFrame = false;
        bool releasedSinceFrame = false;
        bool releaseNextFrame = false;  // pressed and released between two frames
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    void BeginFrame();
    Finger* FindFinger(int fingerId);

    World& _world;
    World::HookId _hook;
    std::vector<Finger> _fingers;  // raw state, oldest first
    std::vector<Touch> _touches;   // this frame's view
    std::array<KeyState, static_cast<size_t>(Key::Count)> _keys{};
    std::function<bool(Vec2)> _uiHitTest;
    std::string _typed;
    std::string _typedSinceFrame;
};

}  // namespace engine
