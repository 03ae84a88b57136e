/*
 * Formats a number by way of decimal digit strings, so that scaling and rounding work on decimal
 * digits and not on binary fractions. Format chooses the route: a letter with at most two digits
 * goes to Standard, while a specifier of another shape is read as a pattern by Custom. Both take
 * the Decimal that ToDecimal builds, and helpers such as Shift, Round and ToScientific move its
 * point or shorten it before the text is put together. The plain text passed in is the fallback
 * when a specifier does not apply.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace engine {
namespace {

using Number = NumberFormat::Number;

// Precisions beyond any label or log line give the plain text rather than a string of that length.
constexpr std::size_t kMaxPrecision = 99;
// Significant digits taken of a double: the 17 that tell it apart and enough more of its exact value
// that rounding at any of those places is decided right.
constexpr int kDoubleDigits = 40;

// A number as decimal digits: `whole` without leading zeros ("" for none) unless a pattern pads it,
// `fraction` as far as it is known. Exact for an integer.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;

    bool IsZero() const {
        return whole.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
    // Asked after rounding, this drops the sign of a number that has become zero: -0.001 with "F2"
    // gives "0.00".
    bool Negative() const { return negative && !IsZero(); }
};

void StripLeadingZeros(std::string& digits) {
    // For all zeros the search returns npos, which min turns into the full length, so zero ends up
    // as an empty string.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// `digits` with the point after `point` of them (which may lie outside them).
Decimal Place(bool negative, std::string digits, long point) {
    // A point left of the digits needs zeros in between: "5" with point -2 becomes the fraction
    // "005", that is 0.005.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    // A point beyond the digits fills up with zeros: "12" with point 4 becomes 1200.
    if (static_cast<std::size_t>(point) > digits.size())
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    Decimal d{negative, digits.substr(0, static_cast<std::size_t>(point)),
              digits.substr(static_cast<std::size_t>(point))};
    StripLeadingZeros(d.whole);
    return d;
}

// Splits the scientific notation that snprintf writes. 1234.5 is written as 1.2345 with trailing
// zeros and e+03, which gives the digits "12345000..." and the point after 3 + 1 = 4 of them.
Decimal FromDouble(double value) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*e", kDoubleDigits - 1, std::fabs(value));  // "d.ddd...e±x"
    const std::string_view written(text);
    const std::size_t e = written.find('e');
    int exponent = 0;
    // from_chars accepts a leading minus but not a plus, so a plus is stepped over.
    const char* from = written.data() + e + 1 + (written[e + 1] == '+' ? 1 : 0);
    std::from_chars(from, written.data() + written.size(), exponent);
    // Appended rather than joined with +, on which GCC 12 warns falsely (-Wrestrict) at -O2.
    std::string digits(written.substr(0, 1));
    digits.append(written.substr(2, e - 2));
    // The sign comes from signbit because the digits were written from the absolute value.
    return Place(std::signbit(value), std::move(digits), exponent + 1L);
}

Decimal FromMagnitude(bool negative, std::uint64_t magnitude) {
    std::string digits = std::to_string(magnitude);
    const long point = static_cast<long>(digits.size());
    return Place(negative, std::move(digits), point);
}

Decimal ToDecimal(const Number& number) {
    switch (number.kind) {
        case Number::Kind::Signed: {
            const bool negative = number.whole < 0;
            // Negated as unsigned, so that the lowest value of the type has its magnitude too.
            const auto bits = static_cast<std::uint64_t>(number.whole);
            return FromMagnitude(negative, negative ? ~bits + 1 : bits);
        }
        case Number::Kind::Unsigned:
            return FromMagnitude(false, number.natural);
        case Number::Kind::Floating:
            break;
    }
    return FromDouble(number.real);
}

// The number times 10^places.
void Shift(Decimal& d, int places) {
    // Joins the digits and splits them again at the new place, so nothing is rounded: 0.125
    // shifted by 2 becomes 12.5.
    d = Place(d.negative, d.whole + d.fraction, static_cast<long>(d.whole.size()) + places);
}

// Adds one at the last digit; true when that carried into a new first digit.
bool Increment(std::string& digits) {
    // Trailing nines turn to zeros until a digit can take the carry: "199" becomes "200". "99"
    // becomes "100" and returns true, and an empty string becomes "1".
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0) {
        digits.insert(0, 1, '1');
        return true;
    }
    ++digits[i - 1];
    return false;
}

// Exactly `decimals` fraction digits, rounded half away from zero.
void Round(Decimal& d, std::size_t decimals) {
    if (d.fraction.size() <= decimals) {
        d.fraction.append(decimals - d.fraction.size(), '0');
        return;
    }
    // The first dropped digit decides alone. The sign is kept apart, so rounding the magnitude up
    // means away from zero for negative numbers too.
    const bool up = d.fraction[decimals] >= '5';
    d.fraction.resize(decimals);
    if (!up)
        return;
    // Whole and fraction are incremented as one string so that a carry can cross the point. 9.996
    // with two decimals gives "999", then "1000", which is split from the right into "10" and
    // "00".
    std::string digits = d.whole + d.fraction;
    Increment(digits);
    d.whole = digits.substr(0, digits.size() - decimals);
    d.fraction = digits.substr(digits.size() - decimals);
}

std::string Sign(const Decimal& d) {
    return d.Negative() ? "-" : "";
}

std::string Grouped(const std::string& whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before a digit when the count of digits from it to the end is a multiple of
        // three: in "1234567" before the 2 and the 5.
        if (i != 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

std::string Fixed(Decimal d, std::size_t decimals, bool grouped) {
    Round(d, decimals);
    // The whole part is empty for numbers below one, and a digit is wanted before the point.
    const std::string whole = d.whole.empty() ? "0" : d.whole;
    return Sign(d) + (grouped ? Grouped(whole) : whole) + (decimals ? "." + d.fraction : "");
}

// d1.d2d3... × 10^exponent with `count` digits, rounded half away from zero.
struct Scientific {
    std::string digits;
    int exponent = 0;
    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

Scientific ToScientific(const Decimal& d, std::size_t count) {
    const std::string digits = d.whole + d.fraction;
    const std::size_t first = digits.find_first_not_of('0');
    // Zero has no leading digit to measure from, so it gets exponent 0.
    if (first == std::string::npos)
        return {std::string(count, '0'), 0};
    // The exponent follows from where the first nonzero digit stands: 0.00123 has an empty whole
    // part and two leading zeros, so 0 - 2 - 1 = -3.
    Scientific s{digits.substr(first), static_cast<int>(d.whole.size()) - static_cast<int>(first) - 1};
    if (s.digits.size() <= count) {
        s.digits.append(count - s.digits.size(), '0');
        return s;
    }
    const bool up = s.digits[count] >= '5';
    s.digits.resize(count);
    // After a carry the string is one digit too long and ends in zero. 9.996 to three digits goes
    // from "999" to "1000", is cut to "100", and the exponent rises from 0 to 1.
    if (up && Increment(s.digits)) {
        s.digits.pop_back();
        ++s.exponent;
    }
    return s;
}

std::string Exponent(int exponent, char letter, std::size_t minDigits) {
    const std::string digits = std::to_string(std::abs(exponent));
    std::string out(1, letter);
    out += exponent < 0 ? '-' : '+';
    // Pads the exponent to a minimum length: 5 with three digits is written "E+005".
    out.append(digits.size() < minDigits ? minDigits - digits.size() : 0, '0');
    out += digits;
    return out;
}

std::string Exponential(const Decimal& d, std::size_t decimals, char letter) {
    // One digit stands before the point, hence decimals + 1: 1234.5 with "E2" gives "1.23E+003".
    const Scientific s = ToScientific(d, decimals + 1);
    std::string out = d.negative && !s.IsZero() ? "-" : "";
    out += s.digits.front();
    if (decimals)
        out.append(".").append(s.digits, 1);
    out += Exponent(s.exponent, letter, 3);
    return out;
}

void TrimTrailingZeros(std::string& fraction) {
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
}

// At most `significant` digits, in fixed point unless the exponent is large or very small, without
// trailing zeros.
std::string General(const Decimal& d, std::size_t significant, char letter) {
    // Rounding comes first because a carry can change the notation: 999.9 with "G3" rounds to 1.00
    // with exponent 3 and is written "1E+03".
    const Scientific s = ToScientific(d, significant);
    const std::string sign = d.negative && !s.IsZero() ? "-" : "";
    if (s.exponent < -5 || s.exponent >= static_cast<int>(significant)) {
        std::string rest = s.digits.substr(1);
        TrimTrailingZeros(rest);
        return sign + s.digits.substr(0, 1) + (rest.empty() ? "" : "." + rest) +
               Exponent(s.exponent, letter, 2);
    }
    // Built as non-negative because the sign has already been worked out above.
    Decimal fixed = Place(false, s.digits, s.exponent + 1L);
    TrimTrailingZeros(fixed.fraction);
    return sign + (fixed.whole.empty() ? "0" : fixed.whole) +
           (fixed.fraction.empty() ? "" : "." + fixed.fraction);
}

bool IsInteger(const Number& number) {
    return number.kind != Number::Kind::Floating;
}

std::string Hexadecimal(const Number& number, std::size_t digits, bool upper) {
    std::uint64_t bits =
        number.kind == Number::Kind::Signed ? static_cast<std::uint64_t>(number.whole) : number.natural;
    // The full 64 bits skip the mask, as shifting by 64 is undefined. For a signed 8-bit -1 the
    // mask leaves 255, written "FF".
    if (number.bits > 0 && number.bits < 64)
        bits &= (std::uint64_t{1} << number.bits) - 1;  // the two's complement in the type's width
    char text[17];
    const char* end = std::to_chars(text, text + sizeof text, bits, 16).ptr;
    std::string out(static_cast<const char*>(text), end);
    if (upper)
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (out.size() < digits)
        out.insert(0, digits - out.size(), '0');
    return out;
}

// The minimum length counts digits without the sign: -5 with "D3" gives "-005".
std::string Padded(const Decimal& d, std::size_t digits) {
    std::string whole = d.whole.empty() ? "0" : d.whole;
    if (whole.size() < digits)
        whole.insert(0, digits - whole.size(), '0');
    return Sign(d) + whole;
}

// An empty result means that the letter is unknown or does not fit the number's kind, such as 'D'
// for a floating value; Format then uses the plain text.
std::optional<std::string> Standard(const Number& number, const Decimal& d, char letter,
                                    std::optional<std::size_t> precision, const std::string& plain) {
    const bool lower = letter >= 'a' && letter <= 'z';
    // The letter is folded to upper case just to pick the format. Its own case still decides
    // between "e" and "E" and the case of hexadecimal digits.
    switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
        case 'D':
            return IsInteger(number) ? std::optional(Padded(d, precision.value_or(0))) : std::nullopt;
        case 'E':
            return Exponential(d, precision.value_or(6), lower ? 'e' : 'E');
        case 'F':
            return Fixed(d, precision.value_or(2), false);
        case 'G':
            return precision.value_or(0) == 0 ? plain : General(d, *precision, lower ? 'e' : 'E');
        case 'N':
            return Fixed(d, precision.value_or(2), true);
        case 'P': {
            Decimal percent = d;
            // Scaled on the digits before rounding: 0.1234 gives "12.34 %".
            Shift(percent, 2);
            return Fixed(percent, precision.value_or(2), true) + " %";
        }
        case 'X':
            return IsInteger(number) ? std::optional(Hexadecimal(number, precision.value_or(0), !lower))
                                     : std::nullopt;
        default:
            return std::nullopt;
    }
}

// ---------------------------------------------------------------- custom patterns

struct Token {
    enum class Kind { Zero, Hash, Point, Literal };
    Kind kind;
    std::string text;  // of a literal
};

// A parsed pattern section: its pieces in order plus the counts Digits needs. "#,##0.0#" has
// grouping, four whole places with at least one shown, and two fraction places with at least one
// shown.
struct Pattern {
    std::vector<Token> tokens;
    bool grouping = false;
    int scale = 0;  // the power of ten the number is multiplied by
    std::size_t wholePlaces = 0, minWhole = 0, fractionPlaces = 0, minFraction = 0;
};

// Splits at semicolons that are neither escaped nor quoted. The result has at least one entry,
// which Custom relies on, and the views point into the caller's pattern.
std::vector<std::string_view> Sections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            // A quote that is not closed runs to the end of the pattern, semicolons included.
            i = std::min(pattern.find(c, i + 1), pattern.size());
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(std::min(start, pattern.size())));
    return sections;
}

Pattern Parse(std::string_view section) {
    Pattern p;
    bool inFraction = false;
    std::size_t commas = 0;  // after a whole digit place and not yet followed by another
    std::optional<std::size_t> firstZero;
    auto literal = [&p](std::string_view text) {
        p.tokens.push_back({Token::Kind::Literal, std::string(text)});
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#') {
            if (inFraction) {
                ++p.fractionPlaces;
                // The last '0' sets the minimum, so the places before it count too: "0.#0" shows
                // at least two fraction digits.
                if (c == '0')
                    p.minFraction = p.fractionPlaces;
            } else {
                // A comma turns grouping on once another whole digit place follows it. Commas
                // still pending at the point or at the end divide by a thousand each instead, so
                // "0," shows 1234567 as "1235".
                p.grouping = p.grouping || commas > 0;
                commas = 0;
                // The first '0' makes the whole places after it compulsory as well: "0##" pads to
                // three digits.
                if (c == '0' && !firstZero)
                    firstZero = p.wholePlaces;
                ++p.wholePlaces;
            }
            p.tokens.push_back({c == '0' ? Token::Kind::Zero : Token::Kind::Hash, {}});
        } else if (c == '.') {
            if (inFraction)
                continue;  // only the first point counts
            inFraction = true;
            p.scale -= 3 * static_cast<int>(commas);
            commas = 0;
            p.tokens.push_back({Token::Kind::Point, {}});
        } else if (c == ',') {
            // Commas before the first digit place or after the point have no effect and are not
            // copied.
            if (!inFraction && p.wholePlaces > 0)
                ++commas;
        } else if (c == '%') {
            // The sign multiplies by 100 and is also printed where it stands in the pattern.
            p.scale += 2;
            literal("%");
        } else if (c == '\\') {
            if (i + 1 < section.size())
                literal(section.substr(++i, 1));
        } else if (c == '\'' || c == '"') {
            // An unclosed quote takes the rest of the section as literal text.
            const std::size_t end = std::min(section.find(c, i + 1), section.size());
            literal(section.substr(i + 1, end - i - 1));
            i = end;
        } else {
            literal(section.substr(i, 1));
        }
    }
    // Without a point the pending commas have not been counted yet.
    if (!inFraction)
        p.scale -= 3 * static_cast<int>(commas);
    p.minWhole = firstZero ? p.wholePlaces - *firstZero : 0;
    return p;
}

// The number's digits as the pattern keeps them.
Decimal Digits(const Pattern& p, Decimal d) {
    // Scaling must come before rounding, since the fraction places apply to the scaled number.
    Shift(d, p.scale);
    Round(d, p.fractionPlaces);
    // Drops zeros down to the compulsory places: 1.5 with "0.0##" is rounded to "500" and trimmed
    // to "5".
    while (d.fraction.size() > p.minFraction && d.fraction.back() == '0')
        d.fraction.pop_back();
    // Without a '0' in the whole places, zero keeps an empty whole part and prints no digit there.
    if (d.whole.size() < p.minWhole)
        d.whole.insert(0, p.minWhole - d.whole.size(), '0');
    return d;
}

std::string Emit(const Pattern& p, const Decimal& number, bool withSign) {
    const Decimal d = Digits(p, number);
    const std::string whole = p.grouping ? Grouped(d.whole) : d.whole;
    // The digits are laid right to left over the whole places; those left over go to the first place
    // (all of them with grouping, whose commas are not places).
    const long spare = p.grouping ? 0 : static_cast<long>(whole.size()) - static_cast<long>(p.wholePlaces);
    // The sign comes from the rounded digits and goes before any literal: -5 with "$0" gives
    // "-$5".
    std::string out = withSign ? Sign(d) : "";
    std::size_t wholeAt = 0, fractionAt = 0;
    bool inFraction = false;
    for (const Token& token : p.tokens) {
        if (token.kind == Token::Kind::Literal) {
            out += token.text;
        } else if (token.kind == Token::Kind::Point) {
            // With no whole place in the pattern, the whole digits go right before the point: 12.5
            // with ".00" gives "12.50".
            if (p.wholePlaces == 0)
                out += whole;
            inFraction = true;
            // The point is left out when no fraction digit remains, so 3 with "0.##" gives "3".
            if (!d.fraction.empty())
                out += '.';
        } else if (inFraction) {
            if (fractionAt < d.fraction.size())
                out += d.fraction[fractionAt];
            ++fractionAt;
        } else if (p.grouping) {
            // The grouped text is written in one piece at the first whole place, so literals
            // between places come after it.
            if (wholeAt++ == 0)
                out += whole;
        } else {
            // For 12345 and "00-00" the spare count is 1: the first place writes "1" and then "2",
            // and the result is "123-45". With fewer digits than places the position starts
            // negative and those places stay empty.
            const long at = static_cast<long>(wholeAt++) + spare;
            if (wholeAt == 1 && spare > 0)
                out += whole.substr(0, static_cast<std::size_t>(spare));
            if (at >= 0)
                out += whole[static_cast<std::size_t>(at)];
        }
    }
    return out;
}

// The first section is for positive numbers, the second for negative ones and the third for zero;
// further sections are ignored.
std::string Custom(const Decimal& d, std::string_view pattern) {
    const std::vector<std::string_view> sections = Sections(pattern);
    const Pattern first = Parse(sections[0]);
    if (sections.size() == 1)
        return Emit(first, d, true);
    Decimal magnitude = d;
    magnitude.negative = false;
    // The second section gets the magnitude without a sign, so it has to mark negatives itself: -5
    // with "0;(0)" gives "(5)". If it is empty, the first section is used with a minus.
    const bool ownNegative = d.Negative() && !sections[1].empty();
    const Pattern chosen = ownNegative ? Parse(sections[1]) : first;
    // Zero is judged on the digits as the chosen section rounds them: -0.3 with "0;(0);none" gives
    // "none".
    if (sections.size() > 2 && !sections[2].empty() && Digits(chosen, magnitude).IsZero())
        return Emit(Parse(sections[2]), magnitude, false);
    return ownNegative ? Emit(chosen, magnitude, false) : Emit(first, d, true);
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string NumberFormat::Format(const Number& number, std::string_view specifier, const std::string& plain) {
    if (specifier.empty())
        return plain;
    // Must come before ToDecimal, because infinity and NaN are printed without the digits and
    // exponent that FromDouble splits.
    if (number.kind == Number::Kind::Floating && !std::isfinite(number.real))
        return std::isnan(number.real) ? "NaN" : number.real < 0 ? "-Infinity" : "Infinity";
    const Decimal d = ToDecimal(number);
    const std::string_view rest = specifier.substr(1);
    // "F2" is a standard specifier; "0.0" and "F.0" are patterns, in which the letter is literal
    // text.
    if (!IsLetter(specifier[0]) || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return Custom(d, specifier);
    std::size_t precision = 0;
    if (rest.size() > 2)
        return plain;  // beyond kMaxPrecision
    std::from_chars(rest.data(), rest.data() + rest.size(), precision);
    static_assert(kMaxPrecision == 99, "two digits of precision at most");
    // A missing precision is passed on as empty, not as 0, so that Standard can apply the default
    // of each letter: "F" shows two decimals, "F0" none.
    return Standard(number, d, specifier[0], rest.empty() ? std::nullopt : std::optional(precision), plain)
        .value_or(plain);
}

}  // namespace engine
