#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside (a file's names and values, an argument) made safe to print inside a one-line
// message, so that a damaged file can neither break a refusal into several lines nor send control
// sequences to the terminal: control characters, the backslash, bytes that are not UTF-8 and the
// Unicode line breaks are written as escapes (\n, \r, \t, \\, \xNN, \u0085, \u2028, \u2029); any
// other UTF-8 text is kept as it is.
std::string OneLine(std::string_view text);

}  // namespace engine
