/*
 * Checks how the name for a picture is built from a folder and a moment, and what happens when
 * that name is already on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/ScratchDataFolder.h"
#include "app/ScreenshotFile.h"

namespace {

TEST(ScreenshotFile, NamedByTheTimeAndNeverOverwritesAPicture) {
    Upright::ScratchDataFolder folder;
    ASSERT_FALSE(folder.Path().empty()) << folder.Error();
    const auto when = std::chrono::system_clock::now();

    const std::filesystem::path first = Upright::ScreenshotFile(folder.Path(), when);
    EXPECT_EQ(first.parent_path(), folder.Path());
    EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex(R"(upright-\d{8}-\d{6}-\d{3}\.png)")))
        << first;
    // The file must really exist: the next call gets the same folder and time, so this file is
    // what moves it on to "-2".
    std::ofstream(first) << "taken";

    const std::filesystem::path second = Upright::ScreenshotFile(folder.Path(), when);
    EXPECT_EQ(second.filename().string(), first.stem().string() + "-2.png");
    std::ofstream(second) << "taken";
    EXPECT_EQ(Upright::ScreenshotFile(folder.Path(), when).filename().string(),
              first.stem().string() + "-3.png");
}

}  // namespace
