#pragma once

#include <string>
#include <vector>

namespace engine {

// Pulls the data-folder option out of a command line: "--data-dir DIR" or "--data-dir=DIR". The
// option's words are removed from the arguments so that the rest can be read on; nothing after a
// "--" word is looked at. Given twice, the last one counts.
class DataDirArgument {
  public:
    static constexpr const char* kOption = "--data-dir";

    struct Result {
        std::string dataDir;  // empty when the option was not given
        std::string error;    // empty unless the option was given without a folder
        bool Ok() const { return error.empty(); }
    };

    // args excludes the program name.
    static Result Take(std::vector<std::string>& args);
    // Convenience over main()'s parameters; the remaining arguments (program name excluded) go to rest.
    static Result Take(int argc, const char* const* argv, std::vector<std::string>& rest);
};

}  // namespace engine
