/*
 * Checks that a switch keeps three things in step: its state, the icon shown for that state and
 * the notifications to its listeners. ToggleScene gives it one icon for on and one for off and
 * records each notification in `changes`. The tests then change the state by touch and by code,
 * loudly and quietly.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::Vec2;

struct ToggleScene : UiTestScene {
    engine::SceneObject& object = Element("Switch", nullptr, {160, 80});
    engine::Image& background = object.AddComponent<engine::Image>();
    // Both icons lie centred over the switch, right where the tests tap, so a touch there has to
    // reach the toggle on their parent.
    engine::SceneObject& onIcon = Element("On", &object, {60, 60});
    engine::SceneObject& offIcon = Element("Off", &object, {60, 60});
    engine::Image& onImage = onIcon.AddComponent<engine::Image>();
    engine::Image& offImage = offIcon.AddComponent<engine::Image>();
    engine::Toggle& toggle = object.AddComponent<engine::Toggle>();
    std::vector<bool> changes;
    ToggleScene() {
        toggle.SetOnGraphic(&onImage);
        toggle.SetOffGraphic(&offImage);
        toggle.OnValueChanged().AddListener([this](bool on) { changes.push_back(on); });
    }
};

const Vec2 kOnIt{360, 640};

TEST(ToggleTest, AClickSwitchesItAndShowsTheLookOfTheNewState) {
    ToggleScene s;
    // Nothing has set the state yet: a new toggle is on, and handing it the graphics was enough to
    // show one icon and hide the other.
    EXPECT_TRUE(s.toggle.IsOn());
    EXPECT_TRUE(s.onImage.Enabled());
    EXPECT_FALSE(s.offImage.Enabled());

    s.Tap(kOnIt);
    EXPECT_FALSE(s.toggle.IsOn());
    EXPECT_FALSE(s.onImage.Enabled());
    EXPECT_TRUE(s.offImage.Enabled());
    s.Tap(kOnIt);
    EXPECT_TRUE(s.toggle.IsOn());
    EXPECT_EQ(s.changes, (std::vector<bool>{false, true}));

    // Released off the switch: no click, no change.
    s.Press(kOnIt);
    // The switch covers y 600..680, so the finger is far off it when it lifts.
    s.MoveTo({360, 1000});
    s.Release();
    EXPECT_TRUE(s.toggle.IsOn());
    EXPECT_EQ(s.changes.size(), 2u);
}

TEST(ToggleTest, CodeSetsTheStateWithOrWithoutTellingTheListeners) {
    ToggleScene s;
    s.toggle.SetIsOn(true);
    EXPECT_TRUE(s.changes.empty()) << "no change, no listener";
    s.toggle.SetIsOnWithoutNotify(false);
    EXPECT_TRUE(s.changes.empty());
    EXPECT_TRUE(s.offImage.Enabled()) << "the look follows a quiet change too";
    // The quiet call above left the state off, so this is a real change and is heard. Had that
    // call changed the icons alone, the list would stay empty.
    s.toggle.SetIsOn(true);
    EXPECT_EQ(s.changes, (std::vector<bool>{true}));

    s.toggle.SetInteractable(false);
    s.Tap(kOnIt);
    EXPECT_TRUE(s.toggle.IsOn()) << "a switch that is not interactable stays as it is";
}

}  // namespace
}  // namespace ui_test
