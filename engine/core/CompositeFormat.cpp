/*
 * Expands a format string in one left-to-right pass into an output string that the helpers append
 * to. Format copies ordinary characters, turns a doubled brace into a single one and passes the
 * text between a brace pair to AppendItem. AppendItem has ParseItem split that text, looks the
 * argument up by index and appends its formatted text padded to the width. Text that does not
 * parse goes back out with its braces, so a bad item shows up in the result instead of raising an
 * error.
 */
#include "engine/core/CompositeFormat.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Longer numbers cannot name an argument of any real call; they are reported as missing.
constexpr size_t kMaxIndexDigits = 9;
// Wider than any label or log line; an item asking for more is copied as written.
constexpr long kMaxWidth = 1000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "index[,width][:specifier]", spaces allowed around the width.
struct Item {
    std::string_view index;
    long width = 0;
    std::string_view specifier;
};

void SkipSpaces(std::string_view text, size_t& at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
}

std::optional<Item> ParseItem(std::string_view inner) {
    Item item;
    size_t at = 0;
    while (at < inner.size() && IsDigit(inner[at]))
        ++at;
    // The index must come first, so "{}", "{name}" and "{ 0}" are not items.
    if (at == 0)
        return std::nullopt;
    item.index = inner.substr(0, at);
    SkipSpaces(inner, at);
    if (at < inner.size() && inner[at] == ',') {
        SkipSpaces(inner, ++at);
        const bool left = at < inner.size() && inner[at] == '-';
        const size_t digits = at + (left ? 1 : 0);
        size_t end = digits;
        while (end < inner.size() && IsDigit(inner[end]))
            ++end;
        // Refuses "{0,}" and "{0,-}", and keeps the value at 9999 or less so that strtol cannot
        // overflow.
        if (end == digits || end - digits > 4)
            return std::nullopt;
        // The std::string copy supplies the terminating null that strtol needs and a string_view
        // lacks.
        item.width = std::strtol(std::string(inner.substr(digits, end - digits)).c_str(), nullptr, 10);
        if (item.width > kMaxWidth)
            return std::nullopt;
        item.width = left ? -item.width : item.width;
        at = end;
        SkipSpaces(inner, at);
    }
    if (at < inner.size() && inner[at] == ':')
        item.specifier = inner.substr(at + 1);
    else if (at != inner.size())
        return std::nullopt;
    return item;
}

// Width counts characters, not bytes: a UTF-8 continuation byte starts none.
size_t Characters(std::string_view text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void AppendAligned(std::string& out, const std::string& text, long width) {
    const size_t wanted = static_cast<size_t>(std::abs(width));
    // Compared before subtracting, because the unsigned difference would wrap for a long text.
    // Width 5 pads "abc" by 2; "abcdef" gets no padding and is not cut.
    const size_t pad = wanted > Characters(text) ? wanted - Characters(text) : 0;
    if (width > 0)
        out.append(pad, ' ');
    out += text;
    if (width < 0)
        out.append(pad, ' ');
}

void AppendItem(std::string& out, std::string_view inner, std::span<const CompositeFormat::Argument> args) {
    const std::optional<Item> item = ParseItem(inner);
    if (!item) {
        out.append("{").append(inner).append("}");
        return;
    }
    // Starting at args.size() means "not found": an index with too many digits is not converted
    // and falls through to the missing branch.
    size_t index = args.size();
    if (item->index.size() <= kMaxIndexDigits)
        std::from_chars(item->index.data(), item->index.data() + item->index.size(), index);
    if (index < args.size())
        AppendAligned(out, args[index].Formatted(item->specifier), item->width);
    else
        out.append("<missing {").append(inner).append("}>");
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const Argument> args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Tested before looking for an item, so "{{0}}" comes out as "{0}".
        bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        // The item ends at the first closing brace. If another opening brace comes first, this one
        // is copied alone and the scan goes on right behind it, so "{a {0}" still expands "{0}".
        size_t next = c == '{' ? format.find_first_of("{}", i + 1) : std::string_view::npos;
        if (next == std::string_view::npos || format[next] == '{') {
            out += c;  // an ordinary character, or a brace that opens nothing
            ++i;
            continue;
        }
        AppendItem(out, format.substr(i + 1, next - i - 1), args);
        i = next + 1;
    }
    return out;
}

std::string CompositeFormat::Format(std::string_view format, std::span<const std::string> args) {
    // Arguments built from text alone carry no number, which is why Formatted ignores their
    // specifiers.
    const std::vector<Argument> texts(args.begin(), args.end());
    return Format(format, std::span<const Argument>(texts));
}

}  // namespace engine
