#pragma once

#include <string>

#include "engine/assets/Harness.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

// A headless world with one canvas on a 720 × 1280 screen (one reference pixel per pixel), and
// helpers to add elements and to touch the screen between frames.
struct UiTestScene {
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/ui/fixtures"};
    engine::World& world = h.GetWorld();
    engine::UiSystem& ui = world.Service<engine::UiSystem>();
    engine::Input& input = world.Service<engine::Input>();
    engine::SceneObject& canvasObject = world.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();

    UiTestScene() { engine::RegisterUiTypes(h.Registry()); }

    // An element of `size` with both anchors and the pivot at `anchor`, `position` from there.
    engine::SceneObject& Element(const std::string& name, engine::SceneObject* parent, engine::Vec2 size,
                                 engine::Vec2 position = engine::Vec2(0.0f),
                                 engine::Vec2 anchor = engine::Vec2(0.5f)) {
        engine::SceneObject& object = world.CreateObject(name, parent ? parent : &canvasObject);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    engine::UiRect ScreenRect(const engine::SceneObject& object) {
        return ui.ScreenRect(object).value_or(engine::UiRect{engine::Vec2(-1.0f), engine::Vec2(-1.0f)});
    }

    void Press(engine::Vec2 at, int finger = 0) {
        input.PressFinger(finger, at);
        h.StepFrames(1);
    }
    void MoveTo(engine::Vec2 at, int finger = 0) {
        input.MoveFinger(finger, at);
        h.StepFrames(1);
    }
    void Release(int finger = 0) {
        input.ReleaseFinger(finger);
        h.StepFrames(1);
    }
    void Tap(engine::Vec2 at, int finger = 0) {
        Press(at, finger);
        Release(finger);
    }
};

}  // namespace ui_test
