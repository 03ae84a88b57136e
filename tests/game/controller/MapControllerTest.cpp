/*
 * Loads a fixture scene of blocks and checks what the map controller hands out: its ordered list
 * of interactable objects, the object tagged as the end, and the nearest object behind a given
 * position. It also checks that one reset and one start call reach the whole list. The fixture
 * registers the component types, loads the scene and looks up the controller before each test
 * body, so a test never sees another test's changes.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "game/controller/MapController.h"
#include "game/objects/BoxObject.h"

namespace {

using Upright::BoxObject;
using Upright::MapController;

class Map : public ::testing::Test {
protected:
    Map() : h(UPRIGHT_SOURCE_DIR "/tests/fixtures/maps") {
        h.Registry().RegisterComponent<BoxObject>("BoxObject");
        h.Registry().RegisterComponent<MapController>("MapController");
        auto loaded = h.Load("scenes/map");
        EXPECT_TRUE(loaded) << loaded.Error();
        map = h.GetWorld().FindObject("Map")->GetComponent<MapController>();
    }
    BoxObject* Get(const char* name) { return h.GetWorld().FindObject(name)->GetComponent<BoxObject>(); }
    engine::Harness h;
    MapController* map = nullptr;
};

TEST_F(Map, GathersDirectChildrenInOrderAndTagsTheEnd) {
    std::vector<std::string> names;
    for (auto& object : map->ListInteractableObjects()) names.push_back(object->Owner().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Block0", "Block1", "Twin", "NoCentre", "Finish"}));
    EXPECT_EQ(map->EndObject()->Tag(), "Finish");
    EXPECT_EQ(map->GetEndPos(), engine::Vec3(9, 1, 0));
}

TEST_F(Map, NearestObjectBehindAlongXOnly) {
    struct Case {
        float x;
        const char* expected;  // nullptr: none
    };
    const Case cases[] = {
        {3.0f, "Block0"},   // exactly at a centre: that object is not chosen, the one behind is
        {3.5f, "Block1"},   // Block1 and Twin share x: the earlier in the list wins
        {8.0f, "Block1"},   // NoCentre has no centre point and is never chosen
        {0.0f, nullptr},    // nothing behind the first block
        {100.0f, "Finish"},
    };
    for (const Case& c : cases) {
        // The y of 50 and z of 7 are far from Finish at (9, 1, 0), yet x = 100 must still find it:
        // only x may count.
        Upright::InteractableObject* found = map->GetNearObjectInPosition({c.x, 50.0f, 7.0f}, true);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.x;
        } else {
            ASSERT_NE(found, nullptr) << c.x;
            EXPECT_EQ(found->Owner().Name(), c.expected) << c.x;
        }
    }
}

TEST_F(Map, ResetAndStartReachEveryObjectInOrder) {
    std::vector<std::string> order;
    for (auto& object : map->ListInteractableObjects()) {
        // The lambdas copy this raw pointer, because the loop variable is gone by the time they
        // run.
        auto* o = object.Get();
        o->_resetCallback.AddListener([&order, o] { order.push_back("reset " + o->Owner().Name()); });
        o->_startCallback.AddListener([&order, o] { order.push_back("start " + o->Owner().Name()); });
    }
    // Activated beforehand, so that the IsActived check below shows the reset undoing something.
    Get("Block1")->ActiveObject(nullptr);
    map->ReSetAllInteractableObj();
    map->StartAllInteractableObj();
    EXPECT_FALSE(Get("Block1")->IsActived());
    // Five objects with two calls each make 10 entries.
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(order.front(), "reset Block0");
    EXPECT_EQ(order.back(), "start Finish");
}

}  // namespace
