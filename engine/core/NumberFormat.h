#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Numbers written as a format specifier of a composite format asks, the way the platform's own
// formatting writes them in its invariant culture (no culture of the player changes a log line or a
// label):
//   - the standard specifiers, a letter with an optional precision: D (integers; at least that many
//     digits), E (scientific), F (fixed point), G (general), N (fixed point with group separators),
//     P (percent, "12.50 %"), X (hexadecimal of an integer; a negative one in the two's complement of
//     its width); lower-case e, g and x write lower-case letters;
//   - custom patterns: '0' (a digit, or a zero), '#' (a digit if there is one), '.', ',' (grouping
//     between digit places, division by 1000 right before the point), '%' (times 100), literals in
//     quotes or after a backslash, and up to three sections "positive;negative;zero".
// Rounding is half away from zero; a result that rounds to zero has no minus sign. A specifier that
// does not apply to the number (D of a fraction, a letter that names no standard format) gives the
// number's plain text: the value is never lost.
class NumberFormat {
  public:
    struct Number {
        enum class Kind { Signed, Unsigned, Floating };
        Kind kind = Kind::Signed;
        std::int64_t whole = 0;     // Signed
        std::uint64_t natural = 0;  // Unsigned
        double real = 0.0;          // Floating
        int bits = 64;              // the width of an integer type

        static Number Of(std::int64_t value, int bits) { return {Kind::Signed, value, 0, 0.0, bits}; }
        static Number Of(std::uint64_t value, int bits) { return {Kind::Unsigned, 0, value, 0.0, bits}; }
        static Number Of(double value) { return {Kind::Floating, 0, 0, value, 64}; }
    };

    // `plain` is the number's text without a specifier, for where the specifier does not apply.
    static std::string Format(const Number& number, std::string_view specifier, const std::string& plain);
};

}  // namespace engine
