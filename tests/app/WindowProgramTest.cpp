/*
 * Checks where the window program is looked for and how a failed start is reported. The hand-over
 * is tried on two programs that cannot run, and each must give 1 and a single line naming the path
 * and the system's reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/WindowProgram.h"

namespace {

using Upright::HandOverToWindowProgram;

TEST(WindowProgram, IsLookedForInTheRunningProgramsFolderWhateverTheCommandNamed) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    // A program started from PATH sees a bare name in argv[0], which says nothing of its folder.
    EXPECT_EQ(Upright::WindowProgramBeside("upright"), self.parent_path() / "upright-window");
}

TEST(WindowProgram, AHandOverThatCannotStartSaysWhyAndTheProcessGoesOn) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "window_program_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path notExecutable = folder / "upright-window";
    std::ofstream(notExecutable) << "not a program\n";
    // With no execute bit set for anyone the start is refused with "Permission denied", even when
    // the test runs as root.
    std::filesystem::permissions(notExecutable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const struct {
        std::filesystem::path program;
        std::string reason;
    } cases[] = {
        {folder / "missing" / "upright-window", "No such file or directory"},
        {notExecutable, "Permission denied"},
    };
    char program[] = "upright";
    char option[] = "--fullscreen";
    // The null pointer ends the list, as argument vectors for exec require.
    char* argv[] = {program, option, nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::ostringstream err;
        EXPECT_EQ(HandOverToWindowProgram(c.program, argv, err), 1);
        EXPECT_EQ(err.str(), "upright: cannot start the window program " + c.program.string() + ": " + c.reason + "\n");
    }
}

}  // namespace
