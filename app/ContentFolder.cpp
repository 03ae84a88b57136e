/*
 * Tries the possible folders in a fixed order.
 */
#include "app/ContentFolder.h"

namespace Upright {

std::filesystem::path FindContentFolder(const std::string& requested,
                                        const std::filesystem::path& programPath) {
    if (!requested.empty())
        return std::filesystem::absolute(requested);
    // With ec the filesystem calls report failure instead of throwing, so a bad program path falls
    // through to the built-in folder.
    std::error_code ec;
    const std::filesystem::path beside = std::filesystem::absolute(programPath, ec).parent_path() / "content";
    if (!ec && std::filesystem::is_directory(beside, ec))
        return beside;
    return UPRIGHT_BUILT_CONTENT_DIR;
}

}  // namespace Upright
