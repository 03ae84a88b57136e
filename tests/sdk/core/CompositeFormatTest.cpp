/*
 * Checks how CompositeFormat turns a format string and arguments into text. Format takes arguments
 * that are already strings, while Apply takes values of mixed types and also honours widths and
 * number specifiers. Both tables share one rule: a placeholder with no matching argument becomes a
 * visible "<missing ...>" mark, and text that is no valid placeholder is copied through unchanged.
 */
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
// Gives Apply a user type to print: the last test expects Bottle{7} to come out as "bottle#7".
std::ostream& operator<<(std::ostream& out, const Bottle& bottle) {
    return out << "bottle#" << bottle.id;
}

TEST(CompositeFormatTest, ReplacesNumberedPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // Doubled braces are read before placeholders, so "{{{0}}}" with "v" gives "{", then "v", then
    // "}".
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
        {"{0:F2} {0,5} { 0} {x} {}", {"a"}, "a     a { 0} {x} {}"},
        {"{", {}, "{"},
        {"}", {}, "}"},
        {"open { only", {}, "open { only"},
        {"{a{0}", {"b"}, "{ab"},
        {"tail {0", {"a"}, "tail {0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
}

TEST(CompositeFormatTest, AWidthPadsTheTextAndASpecifierFormatsANumber) {
    struct Case {
        const char* format;
        std::string expected;
    };
    // Width counts characters, not UTF-8 bytes: "日本" in width 4 gets two spaces. A width never
    // truncates, so "text" survives {0,2}.
    const Case cases[] = {
        {"{0,6}|{0,-6}|", "  text|text  |"},
        {"{0 , 6 }|{0, -6}|", "  text|text  |"},
        {"{0,2}", "text"},
        {"{2,4}|", "  日本|"},
        {"{1:0.0} FPS", "59.9 FPS"},
        {"{1,8:N2}|{1,-8:F1}|", "   59.94|59.9    |"},
        {"{3:X}|{3:x4}|{3,5:D3}", "FF|00ff|  255"},
        {"{1:}|{0:F2}", "59.94|text"},
        {"{0,}|{0,x}|{0,99999}|{0 x}|{0,5,6}", "{0,}|{0,x}|{0,99999}|{0 x}|{0,5,6}"},
        {"{4:F2}|{4,3}", "<missing {4:F2}>|<missing {4,3}>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat::Apply(c.format, "text", 59.94, "日本", 255), c.expected) << c.format;
}

TEST(CompositeFormatTest, TurnsArgumentsIntoText) {
    // A null C string must print as empty text, which leaves nothing between the second and third
    // bars.
    const char* none = nullptr;
    EXPECT_EQ(CompositeFormat::Apply("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}", std::string("s"), "lit", none,
                                     true, 'c', -42, 0.1, 1.5f, Bottle{7}),
              "s|lit||true|c|-42|0.1|1.5|bottle#7");
}

}  // namespace
