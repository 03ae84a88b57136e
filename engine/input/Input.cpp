/*
 * Gathers raw finger, key and text events between frames and turns them into a view that stays
 * fixed for the frame. The press, move and release calls only record what happened; BeginFrame,
 * hooked to the world's stage of that name, converts the records into the state the getters return
 * and then clears them. The hook captures this, so the destructor removes it, and the world must
 * outlive the input.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::Input(World& world) : _world(world) {
    _hook = _world.AddHook(FrameStage::BeginFrame, [this] { BeginFrame(); });
}

Input::~Input() {
    _world.RemoveHook(_hook);
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        return {};
    return _touches[static_cast<size_t>(index)];
}

bool Input::IsPointerOverUI(int fingerId) const {
    if (!_uiHitTest)
        return false;
    // Searches this frame's touches, so a finger pressed since the last BeginFrame is not over the
    // UI yet.
    for (const Touch& touch : _touches)
        if (touch.fingerId == fingerId)
            return _uiHitTest(touch.position);
    return false;
}

// Skips released fingers, so a new press with the same id gets its own entry while the old one
// still has its Ended to report.
Input::Finger* Input::FindFinger(int fingerId) {
    for (Finger& finger : _fingers)
        if (finger.fingerId == fingerId && !finger.released)
            return &finger;
    return nullptr;
}

void Input::PressFinger(int fingerId, Vec2 position) {
    if (Finger* finger = FindFinger(fingerId)) {
        // A press without a release in between: the platform lost the release; start over.
        finger->position = position;
        finger->pressed = true;
        return;
    }
    _fingers.push_back({fingerId, position, true, false, false});
}

void Input::MoveFinger(int fingerId, Vec2 position) {
    if (Finger* finger = FindFinger(fingerId)) {
        finger->moved = finger->moved || finger->position != position;
        finger->position = position;
    }
}

void Input::ReleaseFinger(int fingerId) {
    if (Finger* finger = FindFinger(fingerId))
        finger->released = true;
}

void Input::PressKey(Key key) {
    KeyState& state = _keys[Index(key)];
    state.pressedSinceFrame = true;
}

void Input::ReleaseKey(Key key) {
    _keys[Index(key)].releasedSinceFrame = true;
}

void Input::BeginFrame() {
    _touches.clear();
    for (Finger& finger : _fingers) {
        // One phase a frame, with press before release before move: a finger pressed and dragged
        // between two frames reads Began at its latest position, and the move is dropped.
        TouchPhase phase = TouchPhase::Stationary;
        if (finger.pressed) {
            // A tap pressed and released between two frames reads Began now and Ended next frame.
            phase = TouchPhase::Began;
            finger.pressed = false;
        } else if (finger.released) {
            phase = TouchPhase::Ended;
            finger.gone = true;
        } else if (finger.moved) {
            phase = TouchPhase::Moved;
        }
        finger.moved = false;
        _touches.push_back({finger.fingerId, finger.position, phase});
    }
    std::erase_if(_fingers, [](const Finger& f) { return f.gone; });

    _typed.clear();
    _typed.swap(_typedSinceFrame);

    for (KeyState& state : _keys) {
        state.down = state.pressedSinceFrame && !state.held;
        if (state.releaseNextFrame) {
            state.held = false;
            state.releaseNextFrame = false;
        }
        if (state.pressedSinceFrame) {
            state.down = true;
            state.held = true;
            // A tap between two frames is held for this whole frame; the flag ends the hold at the
            // next one.
            state.releaseNextFrame = state.releasedSinceFrame;
        } else if (state.releasedSinceFrame) {
            state.held = false;
        }
        state.pressedSinceFrame = false;
        state.releasedSinceFrame = false;
    }
}

}  // namespace engine
