/*
 * Checks content keys purely as text and maps them to JSON file names, without touching the disk.
 * Problem reports the first fault it meets, and an empty string means the key is valid.
 */
#include "engine/assets/AssetKey.h"

namespace engine {
namespace {

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '/' || c == '-';
}

std::string SegmentProblem(std::string_view segment) {
    if (segment.empty())
        return "it has an empty segment";
    if (segment == "." || segment == "..")
        return "it has a '" + std::string(segment) + "' segment";
    return {};
}

}  // namespace

std::string AssetKey::Problem(std::string_view key) {
    if (key.empty())
        return "the key is empty";
    if (key.front() == '/')
        return "it is an absolute path";
    for (char c : key) {
        if (c == '\\')
            return "it contains a backslash";
        if (!IsKeyCharacter(c))
            return "it contains a character outside [A-Za-z0-9_./-]";
    }
    size_t start = 0;
    // For "a//b" the second segment starts at 2, where the next slash also is, so it is empty and
    // refused. A trailing slash, as in "a/", leaves an empty last segment and fails likewise.
    while (true) {
        const size_t slash = key.find('/', start);
        const std::string_view segment =
            key.substr(start, slash == std::string_view::npos ? key.npos : slash - start);
        std::string problem = SegmentProblem(segment);
        if (!problem.empty())
            return problem;
        if (slash == std::string_view::npos)
            return {};
        start = slash + 1;
    }
}

// Does no checking: an absolute key would replace root altogether, so call Problem first.
std::filesystem::path AssetKey::FilePath(const std::filesystem::path& root, std::string_view key) {
    return root / (std::string(key) + ".json");
}

std::string AssetKey::FileName(std::string_view key) {
    return std::string(key) + ".json";
}

}  // namespace engine
