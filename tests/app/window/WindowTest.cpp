/*
 * Gets a running game past its start-up advert by sending it keys and clicks through xdotool and
 * reading what it prints. Each round takes a picture, looks for the advert's close button in the
 * output printed since, and clicks it if listed. The rounds end when the wanted line has been
 * printed often enough, a command fails or the guard time has passed.
 */
#include "tests/app/window/WindowTest.h"

#include <chrono>

#include "tests/app/window/ListedElement.h"

namespace Upright::Testing {
namespace {

size_t Occurrences(const std::string& output, const std::string& line) {
    size_t count = 0;
    // Resumes after the whole match, so "aa" counts twice in "aaaa". The line must not be empty,
    // or the search would not advance.
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + line.size()))
        ++count;
    return count;
}

}  // namespace

bool WindowTest::PassStartUpAdvert(ChildProcess& game, const std::string& window, const std::string& line,
                                   size_t times) const {
    auto xdotool = [&](const std::vector<std::string>& args) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return ChildProcess::Run(argv, Environment()).status == 0;
    };
    auto picture = [&] { return xdotool({"key", "--window", window, "F12"}) && game.WaitForLine("screenshot "); };
    const auto until = std::chrono::steady_clock::now() + ChildProcess::kGuard;
    while (Occurrences(game.Output(), line) < times) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        // Only output from here on is searched, so a button listed by an earlier picture and
        // closed since is not clicked again.
        const size_t from = game.Output().size();
        if (!picture())
            return false;
        const auto close = LastListed(game.Output().substr(from), "button", kAdvertClose);
        if (!close)
            continue;
        // Pressed and released over a picture, as a finger stays down a moment: a slow frame
        // rate then still sees the press and the release on two frames.
        if (!xdotool({"mousemove", "--window", window, std::to_string(close->CentreX()),
                      std::to_string(close->CentreY())}) ||
            !xdotool({"mousedown", "1"}) || !picture() || !xdotool({"mouseup", "1"}))
            return false;
    }
    return true;
}

}  // namespace Upright::Testing
