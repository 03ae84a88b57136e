#include "engine/core/CompositeFormat.h"

#include <algorithm>

namespace engine {
namespace {

// Longer numbers cannot name an argument of any real call; they are reported as missing.
constexpr size_t kMaxIndexDigits = 9;

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AppendPlaceholder(std::string& out, std::string_view inner, std::span<const std::string> args) {
    if (!AllDigits(inner)) {
        out.append("{").append(inner).append("}");
        return;
    }
    size_t index = args.size();
    if (inner.size() <= kMaxIndexDigits)
        std::from_chars(inner.data(), inner.data() + inner.size(), index);
    if (index < args.size())
        out += args[index];
    else
        out.append("<missing {").append(inner).append("}>");
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        size_t next = c == '{' ? format.find_first_of("{}", i + 1) : std::string_view::npos;
        if (next == std::string_view::npos || format[next] == '{') {
            out += c;  // an ordinary character, or a brace that opens nothing
            ++i;
            continue;
        }
        AppendPlaceholder(out, format.substr(i + 1, next - i - 1), args);
        i = next + 1;
    }
    return out;
}

}  // namespace engine
