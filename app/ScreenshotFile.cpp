/*
 * Builds a screenshot's file name from the local time and steps past names already in use; it
 * creates no file.
 */
#include "app/ScreenshotFile.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace Upright {

std::filesystem::path ScreenshotFile(const std::filesystem::path& folder,
                                     std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // Only the part below a second is kept, since the calendar fields cover the rest.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stem[64];
    std::snprintf(stem, sizeof stem, "upright-%04d%02d%02d-%02d%02d%02d-%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    std::error_code ec;
    std::filesystem::path file = folder / (std::string(stem) + ".png");
    // If the check itself fails, exists returns false and the loop ends with the current name.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (std::string(stem) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace Upright
