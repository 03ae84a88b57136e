/*
 * Sorts command-line words into the data-folder option and the rest in one pass, with Accept
 * judging each folder found. The argc/argv overload only copies the words and calls the other one.
 */
#include "engine/platform/DataDirArgument.h"

#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kOptionText = DataDirArgument::kOption;

// Records one occurrence of the option; an empty folder is an error that no later one undoes.
void Accept(DataDirArgument::Result& result, const std::string& folder) {
    if (folder.empty())
        result.error = std::string(kOptionText) + " needs a folder";
    else
        result.dataDir = folder;
}

}  // namespace

DataDirArgument::Result DataDirArgument::Take(std::vector<std::string>& args) {
    Result result;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // The "--" itself stays in the rest along with all that follows it.
        if (word == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        // As the last word the option gets an empty folder, hence the error. In
        // "--data-dir=/tmp/x" the "=" is at index 10 and the folder starts at 11;
        // "--data-directory" has no "=" there and goes to the rest.
        if (word == kOptionText)
            Accept(result, i + 1 < args.size() ? args[++i] : std::string());
        else if (word.starts_with(kOptionText) && word.size() > kOptionText.size() &&
                 word[kOptionText.size()] == '=')
            Accept(result, word.substr(kOptionText.size() + 1));
        else
            rest.push_back(word);
    }
    // One bad occurrence voids a good folder given by another.
    if (!result.Ok())
        result.dataDir.clear();
    args = std::move(rest);
    return result;
}

DataDirArgument::Result DataDirArgument::Take(int argc, const char* const* argv,
                                              std::vector<std::string>& rest) {
    rest.clear();
    for (int i = 1; i < argc; ++i)
        rest.emplace_back(argv[i] ? argv[i] : "");
    return Take(rest);
}

}  // namespace engine
