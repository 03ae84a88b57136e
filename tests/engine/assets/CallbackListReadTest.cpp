/*
 * Exercises callback lists whose listeners a scene file binds. Each Calls test gets a freshly
 * loaded scene, invokes a list on one of its boards and compares the journal the boards write to
 * with the expected calls, in order. Noted empties that journal first, so only the invocation
 * under test counts. The last test loads no scene and asks the registry which methods a type
 * offers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/assets/TestTypes.h"

namespace {

using namespace assets_test;
using Entries = std::vector<std::string>;

class Calls : public AssetsTest {
  protected:
    // ASSERT macros cannot be used in a constructor, so a failed load is recorded and the test
    // body still runs.
    Calls() {
        auto loaded = h.Load("scenes/calls");
        EXPECT_TRUE(loaded) << loaded.Error();
    }
    // Neither pointer is checked: the object and its Switchboard must exist in the scene.
    Switchboard& Board(const char* name) {
        return *h.GetWorld().FindObject(name)->GetComponent<Switchboard>();
    }
    // What one invocation made the boards note.
    template <class Invocation>
    Entries Noted(Invocation invoke) {
        JournalEntries().clear();
        invoke();
        return JournalEntries();
    }
};

TEST_F(Calls, AFileBindsMethodsOfItsComponentsWithTheirArgumentsInOrder) {
    Switchboard& panel = Board("Panel");
    EXPECT_EQ(Noted([&] { panel._onPress.Invoke(); }),
              (Entries{"Bell: ring", "Bell: say hello", "Panel: dial 7", "Big: tune 0.500", "Bell: mute on"}));
}

// The 42 reaches the Dial bound without an argument; the second Dial keeps the 3 the file gave it,
// and Ring takes no value.
TEST_F(Calls, AnIntEventPassesItsValueToAMethodLeftWithoutArgument) {
    Switchboard& panel = Board("Panel");
    EXPECT_EQ(Noted([&] { panel._onNumber.Invoke(42); }), (Entries{"Bell: dial 42", "Bell: dial 3", "Bell: ring"}));
}

TEST_F(Calls, ListenersAddedByCodeRunAfterTheFileAndRemovingThemKeepsTheFile) {
    Switchboard& panel = Board("Panel");
    panel._onNumber.AddListener([&](int32_t n) { JournalEntries().push_back("code " + std::to_string(n)); });
    EXPECT_EQ(Noted([&] { panel._onNumber.Invoke(1); }),
              (Entries{"Bell: dial 1", "Bell: dial 3", "Bell: ring", "code 1"}));
    panel._onNumber.RemoveAllListeners();
    EXPECT_TRUE(panel._onNumber.HasListeners());
    EXPECT_EQ(Noted([&] { panel._onNumber.Invoke(2); }), (Entries{"Bell: dial 2", "Bell: dial 3", "Bell: ring"}));
}

TEST_F(Calls, ACallOfADestroyedTargetIsSkipped) {
    // Three of the five bound calls aim at Bell; the other two must still run, in their order.
    h.GetWorld().DestroyImmediate(*h.GetWorld().FindObject("Bell"));
    Switchboard& panel = Board("Panel");
    EXPECT_EQ(Noted([&] { panel._onPress.Invoke(); }), (Entries{"Panel: dial 7", "Big: tune 0.500"}));
}

TEST_F(Calls, EachPrefabInstanceCallsItsOwnObjects) {
    EXPECT_EQ(Noted([&] { Board("Front Door")._onPress.Invoke(); }), Entries{"Front Door: ring"});
    EXPECT_EQ(Noted([&] { Board("Back Door")._onPress.Invoke(); }), Entries{"Back Door: ring"});
}

TEST(CallsOfTypes, ADerivedTypeOffersTheMethodsOfItsBase) {
    engine::Harness h(FixtureRoot());
    RegisterTestTypes(h.Registry());
    const auto* big = h.Registry().FindComponent("BigSwitchboard");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(big->description.FindMethod("Dial"), nullptr);
    EXPECT_EQ(big->description.FindMethod("Dial")->parameter, engine::ParameterKind::Int);
    EXPECT_EQ(big->description.FindMethod("Explode"), nullptr);
}

}  // namespace
