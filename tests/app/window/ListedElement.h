#pragma once

#include <optional>
#include <string>

namespace Upright::Testing {

// A button, text or slider the game lists with a picture, in the picture's pixels.
struct Element {
    std::string kind;   // "button", "text" or "slider"
    std::string name;   // its object's name
    std::string value;  // a text's characters, a slider's value from 0 to 1
    int left = 0, top = 0, width = 0, height = 0;
    int CentreX() const { return left + width / 2; }
    int CentreY() const { return top + height / 2; }
};

// "  button Continue: 180 843 360 104 px ...", "  text CoinEarn \"50\": ...", "  slider Progress 0.350: ..."
std::optional<Element> ParseElement(const std::string& line);

// The element of that kind and name the game listed last in its output, if any.
std::optional<Element> LastListed(const std::string& output, const std::string& kind, const std::string& name);

}  // namespace Upright::Testing
