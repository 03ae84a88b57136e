/*
 * Checks how numbers are turned into text, by standard specifiers such as F2 and by custom
 * patterns such as #,##0.00. Tables of specifier, value and expected text go through ExpectEach,
 * which puts the specifier into a {0:...} placeholder for CompositeFormat to apply; the integer,
 * float and fallback tests call Apply directly. The last test calls NumberFormat itself and hands
 * in the plain text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "engine/core/CompositeFormat.h"
#include "engine/core/NumberFormat.h"

namespace {

using engine::CompositeFormat;
using engine::NumberFormat;

struct Case {
    const char* specifier;
    double value;
    const char* expected;
};

void ExpectEach(std::span<const Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat::Apply(std::string("{0:") + c.specifier + "}", c.value), c.expected)
            << c.specifier << " of " << c.value;
}

// What the platform's own formatting writes for these, in its invariant culture.
TEST(NumberFormatTest, WritesFractionsAsTheStandardSpecifiersAsk) {
    // P multiplies by 100 before rounding: 12.3456 gives 1,234.6 %. E0 of 9.6 rounds up to 10 and
    // so moves to the next exponent. G3 turns to scientific form once the exponent reaches the
    // precision, as with 123456 (exponent 5), while G4 of 0.000123456 (exponent -4) stays plain.
    const Case cases[] = {
        {"F", 1.5, "1.50"},
        {"F0", 2.5, "3"},
        {"F0", -2.5, "-3"},
        {"F2", 0.125, "0.13"},  // exactly half: away from zero
        {"F2", 9.9951, "10.00"},
        {"F1", -0.04, "0.0"},  // no sign on a zero
        {"f3", 1.0, "1.000"},
        {"N", 1234567.891, "1,234,567.89"},
        {"N0", 1234.5, "1,235"},
        {"N1", -999.96, "-1,000.0"},
        {"N0", 1e20, "100,000,000,000,000,000,000"},
        {"P", 0.125, "12.50 %"},
        {"P0", 0.5, "50 %"},
        {"P1", 12.3456, "1,234.6 %"},
        {"E", 12345.678, "1.234568E+004"},
        {"e2", 12345.678, "1.23e+004"},
        {"E2", 0.0, "0.00E+000"},
        {"E1", -0.00096, "-9.6E-004"},
        {"E0", 9.6, "1E+001"},
        {"G", 1.5, "1.5"},
        {"G3", 123456.0, "1.23E+05"},
        {"G3", 1e-7, "1E-07"},
        {"G4", 0.000123456, "0.0001235"},
        {"g2", 1234.0, "1.2e+03"},
        {"G5", 12.5, "12.5"},
    };
    ExpectEach(cases);
}

TEST(NumberFormatTest, WritesFractionsAsCustomPatternsAsk) {
    // A comma after the last digit place divides by 1000: #,##0,K turns 1234567 into 1,235K.
    // Semicolons separate the patterns for positive, negative and zero. Zero is judged after
    // rounding, so -0.001 under 0.0 takes the third pattern, and a negative pattern left blank
    // falls back to the first with a minus sign.
    const Case cases[] = {
        {"0.0", 59.94, "59.9"},
        {"0.0", 0.05, "0.1"},
        {"0.0", 999.96, "1000.0"},
        {"0.00", 3.0, "3.00"},
        {"#.##", 0.5, ".5"},
        {"#.##", 2.0, "2"},
        {"0.##", 0.0, "0"},
        {"#", 0.0, ""},
        {"#", 12.6, "13"},
        {"00", 5.0, "05"},
        {"000.0", -1.25, "-001.3"},
        {".00", 1.5, "1.50"},
        {"#,##0.00", 1234.5678, "1,234.57"},
        {"0,000", 5.0, "0,005"},
        {"#,##0,K", 1234567.0, "1,235K"},
        {"#,,", 1234567.0, "1"},
        {"0%", 0.256, "26%"},
        {"0.0 'km/h'", 12.34, "12.3 km/h"},
        {"\"#\"0\\%", 42.0, "#42%"},
        {"$#", -5.0, "-$5"},
        {"(###) ###-####", 5551234567.0, "(555) 123-4567"},
        {"0;(0)", -5.0, "(5)"},
        {"0;(0)", 5.0, "5"},
        {"0;(0);zero", 0.0, "zero"},
        {"0.0;(0.0);zero", -0.001, "zero"},
        {"0;;zero", -5.0, "-5"},
        {"x0.0.0", 1.25, "x1.25"},  // only the first point counts
    };
    ExpectEach(cases);
}

TEST(NumberFormatTest, WritesIntegersExactlyIncludingHexadecimalInTheirOwnWidth) {
    EXPECT_EQ(CompositeFormat::Apply("{0:X}|{0:x4}|{0:D5}|{0:N0}|{0:F1}|{0:P1}|{0:0.0}", 255),
              "FF|00ff|00255|255|255.0|25,500.0 %|255.0");
    // Negative values show their two's complement in the width of their own type, so -1 in 8 bits
    // is FF and not FFFFFFFF.
    EXPECT_EQ(CompositeFormat::Apply("{0:X}|{1:X}|{2:X}|{3:X}", static_cast<std::int8_t>(-1),
                                     static_cast<std::int16_t>(-2), -1, std::int64_t{-1}),
              "FF|FFFE|FFFFFFFF|FFFFFFFFFFFFFFFF");
    // The magnitude 2^63 does not fit a signed 64-bit integer, so simply negating this value would
    // overflow.
    EXPECT_EQ(CompositeFormat::Apply("{0:D}|{0:N0}", std::numeric_limits<std::int64_t>::min()),
              "-9223372036854775808|-9,223,372,036,854,775,808");
    // A detour through double would round this value up to 18446744073709551616.
    EXPECT_EQ(CompositeFormat::Apply("{0:D}|{0:X}", std::numeric_limits<std::uint64_t>::max()),
              "18446744073709551615|FFFFFFFFFFFFFFFF");
    EXPECT_EQ(CompositeFormat::Apply("{0:D5}|{0:G}|{0:G2}", -42), "-00042|-42|-42");
    EXPECT_EQ(CompositeFormat::Apply("{0:G2}", 123456), "1.2E+05");
}

TEST(NumberFormatTest, AFloatIsFormattedAsTheValueItsTextShows) {
    // 0.1f widened to double is about 0.10000000149, which would end in 1 at nine decimals. Going
    // by its text, 0.1, gives zeros.
    EXPECT_EQ(CompositeFormat::Apply("{0:F9}|{1:0.0} FPS", 0.1f, 59.94f), "0.100000000|59.9 FPS");
}

TEST(NumberFormatTest, WhereASpecifierDoesNotApplyThePlainTextIsWritten) {
    EXPECT_EQ(CompositeFormat::Apply("{0:D}|{0:X}|{0:Q}|{0:F100}|{0:R}", 1.5), "1.5|1.5|1.5|1.5|1.5");
    EXPECT_EQ(CompositeFormat::Apply("{0:F2}|{1:N0}|{2:X}", "text", true, 'c'), "text|true|c");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CompositeFormat::Apply("{0:F2}|{1:N0}|{2:0.0}", nan, inf, -inf), "NaN|Infinity|-Infinity");
}

TEST(NumberFormatTest, APlainFormatCallKeepsThePlainText) {
    const NumberFormat::Number half = NumberFormat::Number::Of(0.5);
    EXPECT_EQ(NumberFormat::Format(half, "", "as given"), "as given");
    // With a specifier the number itself is formatted and the text handed in is not used.
    EXPECT_EQ(NumberFormat::Format(half, "F1", "as given"), "0.5");
}

}  // namespace
