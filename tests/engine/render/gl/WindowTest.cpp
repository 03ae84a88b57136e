/*
 * Drives a real hidden window with hand-built SDL events and checks what reaches the engine's
 * Input, the components and the quit flag. Events go straight into Window::HandleEvent together
 * with the test's world, not through SDL's queue, and a following world step makes touches, keys
 * and typed text readable. Pause calls and the quit request are there as soon as the event is
 * handled.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/engine/render/gl/TestWindow.h"

namespace gl_test {
namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// Records the pause calls in order, so a repeated call shows as an extra entry.
class PauseSpy : public engine::Component {
  public:
    std::vector<bool> calls;

  protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = OpenTestWindow(180, 320, false, error);
        // A fatal failure here keeps the test body from running, so the bodies may use window
        // without a null check.
        ASSERT_TRUE(window) << error;
    }

    void Feed(const SDL_Event& event) { window->HandleEvent(event, world); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Feed(e);
    }
    // x and y are fractions of the window from 0 to 1, with y pointing down, as SDL gives them;
    // the id is SDL's own, not the one Input reports.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Feed(e);
    }
    void WindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        Feed(e);
    }
    void Frame() { world.Step(1.0 / 60.0); }
    Input& input() { return world.Service<Input>(); }

    // Declared before window, so the window is destroyed first and the world after it.
    engine::World world;
    std::unique_ptr<engine::Window> window;
};

TEST_F(WindowTest, TheLeftButtonIsFingerZeroAtDrawablePixelsWithYUp) {
    const Vec2 scale = Vec2(window->DrawableSize()) / Vec2(window->Size());
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    ASSERT_EQ(input().TouchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    // Positions are taken at the pixel's centre, scaled to drawable pixels and turned to y up. At
    // scale 1 and a drawable height of 320, (10, 20) becomes (10.5, 299.5).
    const Vec2 expected(10.5f * scale.x, float(window->DrawableSize().y) - 20.5f * scale.y);
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, expected.x);
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, expected.y);

    Mouse(SDL_MOUSEMOTION, 30, 20);
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 30.5f * scale.x);

    Mouse(SDL_MOUSEBUTTONUP, 30, 20);
    Mouse(SDL_MOUSEMOTION, 50, 50);  // a move with the button up is no finger
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(WindowTest, TouchesAreFingersFromOneUpAndFreeIdsAreReused) {
    Finger(SDL_FINGERDOWN, 900, 0.25f, 0.0f);
    Finger(SDL_FINGERDOWN, 901, 0.5f, 1.0f);
    Frame();
    ASSERT_EQ(input().TouchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).fingerId, 1);
    EXPECT_EQ(input().GetTouch(1).fingerId, 2);
    const Vec2 drawable(window->DrawableSize());
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 0.25f * drawable.x);
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, drawable.y);  // the top edge, y up
    EXPECT_FLOAT_EQ(input().GetTouch(1).position.y, 0.0f);

    Finger(SDL_FINGERUP, 900, 0.25f, 0.0f);
    // The first step shows the touch as ended, the second drops it, which frees id 1 for the next
    // finger.
    Frame();
    Frame();
    Finger(SDL_FINGERDOWN, 902, 0.1f, 0.1f);
    Frame();
    ASSERT_EQ(input().TouchCount(), 2);
    // The list is not sorted by id: finger 901 moved up to index 0 and keeps id 2, while 902 comes
    // last with the reused id 1.
    EXPECT_EQ(input().GetTouch(0).fingerId, 2);
    EXPECT_EQ(input().GetTouch(1).fingerId, 1);
}

TEST_F(WindowTest, KeysReachInputAndEscapeDoesNotQuit) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    for (const Case& c : {Case{SDLK_SPACE, Key::Space}, Case{SDLK_ESCAPE, Key::Escape},
                          Case{SDLK_RETURN, Key::Return}, Case{SDLK_F12, Key::F12}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.code;
        Feed(e);
        Frame();
        EXPECT_TRUE(input().GetKeyDown(c.key)) << int(c.key);
        e.type = SDL_KEYUP;
        Feed(e);
        Frame();
        EXPECT_FALSE(input().GetKey(c.key)) << int(c.key);
    }
    EXPECT_FALSE(window->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Feed(quit);
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(WindowTest, TypedTextAndEveryBackspaceHeldOrNotReachInputInOrder) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "7é", sizeof(text.text.text));
    Feed(text);
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    Feed(backspace);
    backspace.key.repeat = 1;  // held: the platform repeats it
    Feed(backspace);
    Frame();
    EXPECT_EQ(input().TypedText(), "7é\b\b");
    Frame();
    EXPECT_EQ(input().TypedText(), "");
}

TEST_F(WindowTest, FocusChangesPauseOnceEachAndLiftHeldFingers) {
    auto& spy = world.CreateObject("Spy").AddComponent<PauseSpy>();
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    Frame();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // No button-up event was sent: losing the focus alone ends the held touch.
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // No step follows the focus gain, so the resume call must come from within HandleEvent.
    EXPECT_EQ(spy.calls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace gl_test
