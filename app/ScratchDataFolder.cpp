#include "app/ScratchDataFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Upright {
namespace {

// The save is written crash-safe (flushed to the disk) after every change; a scratch run is thrown
// away, so it goes to memory where the system offers a folder there and TMPDIR does not say otherwise.
// The level checker plays thousands of games: on a slow disk their flushes took most of its time.
std::filesystem::path ScratchBase() {
    std::error_code ec;
    const char* chosen = ::getenv("TMPDIR");
    if ((!chosen || !*chosen) && std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : base;
}

}  // namespace

ScratchDataFolder::ScratchDataFolder() {
    const std::filesystem::path base = ScratchBase();
    std::string pattern = (base / "upright-run-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        _error = "cannot make a scratch data folder in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    _path = buffer.data();
}

ScratchDataFolder::~ScratchDataFolder() {
    std::error_code ec;
    if (!_path.empty())
        std::filesystem::remove_all(_path, ec);
}

}  // namespace Upright
