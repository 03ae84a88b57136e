#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sdk/core/CompositeFormat.h"

namespace {

using MorvaneSdk::Core::CompositeFormat;

struct Bottle {
    int id;
};
std::ostream& operator<<(std::ostream& out, const Bottle& bottle) {
    return out << "bottle#" << bottle.id;
}

TEST(CompositeFormatTest, ReplacesNumberedPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"", {}, ""},
        {"plain text", {"x"}, "plain text"},
        {"{0} of {1}", {"3", "10"}, "3 of 10"},
        {"{1} after {0}", {"a", "b"}, "b after a"},
        {"{0}{0}-{0}", {"x"}, "xx-x"},
        {"{{0}} is {0}", {"kept"}, "{0} is kept"},
        {"}}{{", {}, "}{"},
        {"{{{0}}}", {"v"}, "{v}"},
        {"{2}", {"a"}, "<missing {2}>"},
        {"{0} and {1}", {}, "<missing {0}> and <missing {1}>"},
        {"{123456789012345678901234567890}", {"a"}, "<missing {123456789012345678901234567890}>"},
        {"{0:F2} {0,5} { 0} {x} {}", {"a"}, "{0:F2} {0,5} { 0} {x} {}"},
        {"{", {}, "{"},
        {"}", {}, "}"},
        {"open { only", {}, "open { only"},
        {"{a{0}", {"b"}, "{ab"},
        {"tail {0", {"a"}, "tail {0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
}

TEST(CompositeFormatTest, TurnsArgumentsIntoText) {
    const char* none = nullptr;
    EXPECT_EQ(CompositeFormat::Apply("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}", std::string("s"), "lit", none,
                                     true, 'c', -42, 0.1, 1.5f, Bottle{7}),
              "s|lit||true|c|-42|0.1|1.5|bottle#7");
}

}  // namespace
