/*
 * Turns the element lines in the game's output back into structures. ParseElement takes one line
 * apart from both ends, name and value in front of the last colon and the rectangle behind it;
 * LastListed searches a whole output backwards and hands it candidate lines.
 */
#include "tests/app/window/ListedElement.h"

#include <cstdio>

namespace Upright::Testing {

std::optional<Element> ParseElement(const std::string& line) {
    Element e;
    const size_t kindStart = line.find_first_not_of(' ');
    if (kindStart == std::string::npos)
        return std::nullopt;
    const size_t kindEnd = line.find(' ', kindStart);
    // Taking the last colon keeps a text that itself contains ": " in one piece.
    const size_t colon = line.rfind(": ");
    if (kindEnd == std::string::npos || colon == std::string::npos || colon < kindEnd)
        return std::nullopt;
    e.kind = line.substr(kindStart, kindEnd - kindStart);
    if (e.kind != "button" && e.kind != "text" && e.kind != "slider")
        return std::nullopt;
    std::string rest = line.substr(kindEnd + 1, colon - kindEnd - 1);
    if (e.kind == "text") {
        const size_t quote = rest.find(" \"");
        if (quote == std::string::npos || rest.back() != '"')
            return std::nullopt;
        // For CoinEarn "50" the quote is found at 8 of 13 characters, so two characters from
        // position 10 are taken: 50.
        e.value = rest.substr(quote + 2, rest.size() - quote - 3);
        rest.resize(quote);
    } else if (e.kind == "slider") {
        const size_t space = rest.rfind(' ');
        if (space == std::string::npos)
            return std::nullopt;
        e.value = rest.substr(space + 1);
        rest.resize(space);
    }
    e.name = rest;
    if (std::sscanf(line.c_str() + colon + 2, "%d %d %d %d", &e.left, &e.top, &e.width, &e.height) != 4)
        return std::nullopt;
    return e;
}

std::optional<Element> LastListed(const std::string& output, const std::string& kind, const std::string& name) {
    const std::string prefix = "\n  " + kind + " " + name + ": ";
    // A line that fails to parse is passed over for an earlier one.
    for (size_t at = output.rfind(prefix); at != std::string::npos; at = output.rfind(prefix, at - 1)) {
        const size_t end = output.find('\n', at + 1);
        if (std::optional<Element> e = ParseElement(output.substr(at + 1, end - at - 1)); e && e->kind == kind)
            return e;
        if (at == 0)
            break;
    }
    return std::nullopt;
}

}  // namespace Upright::Testing
