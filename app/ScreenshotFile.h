#pragma once

#include <chrono>
#include <filesystem>

namespace Upright {

// A new file name for a screenshot in `folder`, from the local time it was taken:
// "upright-20250131-142501-042.png" (date, time, milliseconds). A name that is taken already gets
// "-2", "-3", ... before the extension, so no picture overwrites another.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder,
                                     std::chrono::system_clock::time_point when);

}  // namespace Upright
