#pragma once

#include <cstddef>
#include <filesystem>

#include "engine/platform/HttpConfigSource.h"
#include "engine/platform/RemoteConfigService.h"

namespace engine {

// A remote-configuration source that reads the object a web server would serve from a local file,
// for trying out tuned values without a server. The same checks as over HTTP: refused with the
// reason when the file cannot be read, is longer than maxBytes or is not such an object.
struct FileConfigSource {
    static RemoteConfigService::Source Make(std::filesystem::path file,
                                            size_t maxBytes = HttpConfigSource::kDefaultMaxBytes);
};

}  // namespace engine
