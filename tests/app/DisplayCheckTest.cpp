/*
 * Checks that a display counts only when its name is a non-empty string: null and "" both mean
 * none, and either name is enough, whatever the other holds.
 */
#include <gtest/gtest.h>

#include "app/DisplayCheck.h"

namespace {

TEST(DisplayCheck, AnXOrWaylandDisplayCountsWhenNamed) {
    struct Case {
        const char* display;
        const char* wayland;
        bool has;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},    {"", "", false},         {":0", nullptr, true},
        {nullptr, "wayland-0", true}, {"", "wayland-1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Upright::HasDisplay(c.display, c.wayland), c.has)
            << (c.display ? c.display : "null") << " / " << (c.wayland ? c.wayland : "null");
}

}  // namespace
