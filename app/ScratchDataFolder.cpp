#include "app/ScratchDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Upright {

ScratchDataFolder::ScratchDataFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "upright-run-XXXXXX").string();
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
