/*
 * Loads the JSON file behind an asset key and reports a failure as one message. The checks go from
 * the outside in: key, root and presence of the file in Problem, then opening, syntax, top-level
 * object and version in Read. The first that fails ends the load, so later steps can rely on the
 * earlier ones. Read starts with Problem, so asking Problem alone gives the same wording without
 * opening the file.
 */
#include "engine/assets/DocumentReader.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetKey.h"

namespace engine {
namespace {

// Line and column (both from 1) of the byte at which the parser stopped.
std::string Position(const std::string& text, size_t byte) {
    size_t line = 1;
    size_t column = 1;
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            // Columns count bytes, so a non-ASCII character in UTF-8 advances by more than one.
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's explanation without its own prefix and position.
std::string Explanation(const std::string& what) {
    const size_t start = what.find("parse error");
    const size_t colon = start == std::string::npos ? std::string::npos : what.find(": ", start);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string DocumentReader::Problem(const std::filesystem::path& root, const std::string& key) {
    std::string keyProblem = AssetKey::Problem(key);
    if (!keyProblem.empty())
        return "invalid asset key '" + key + "': " + keyProblem;
    if (root.empty())
        return "no content root is set, so asset '" + key + "' cannot be found";
    // With an error_code the test does not throw; a failed lookup counts as a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(AssetKey::FilePath(root, key), error))
        return "unknown asset key '" + key + "': there is no file " + AssetKey::FileName(key) +
               " in the content root";
    return {};
}

LoadResult<nlohmann::json> DocumentReader::Read(const std::filesystem::path& root, const std::string& key) {
    std::string problem = Problem(root, key);
    if (!problem.empty())
        return LoadResult<nlohmann::json>::Failure(problem);
    const std::string file = AssetKey::FileName(key);
    std::ifstream stream(AssetKey::FilePath(root, key), std::ios::binary);
    if (!stream.is_open())
        return LoadResult<nlohmann::json>::Failure(file + ": the file cannot be read");
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser then rejects as malformed.
    text << stream.rdbuf();
    LoadResult<nlohmann::json> parsed = Parse(text.str(), file);
    if (!parsed)
        return parsed;
    const nlohmann::json& document = parsed.Value();
    if (!document.is_object())
        return LoadResult<nlohmann::json>::Failure(file + ": the file must hold one JSON object");
    auto version = document.find("version");
    if (version == document.end())
        return LoadResult<nlohmann::json>::Failure(
            file + ": \"version\" is missing (this build reads version " + std::to_string(kVersion) + ")");
    // The type test comes first because get would throw on a string. It also refuses 1.0, which is
    // stored as a float.
    if (!version->is_number_integer() || version->get<int64_t>() != kVersion)
        return LoadResult<nlohmann::json>::Failure(file + ": unsupported version " + version->dump() +
                                                   " (this build reads version " + std::to_string(kVersion) +
                                                   ")");
    return parsed;
}

LoadResult<nlohmann::json> DocumentReader::Parse(const std::string& text, const std::string& file) {
    try {
        return LoadResult<nlohmann::json>::Success(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& error) {
        return LoadResult<nlohmann::json>::Failure(
            file + ": malformed JSON at " + Position(text, error.byte) + ": " + Explanation(error.what()));
    } catch (const std::exception& error) {
        // Other exceptions carry no byte offset, such as the out-of-range error for the number
        // 1e999.
        return LoadResult<nlohmann::json>::Failure(file + ": malformed JSON: " + error.what());
    }
}

}  // namespace engine
