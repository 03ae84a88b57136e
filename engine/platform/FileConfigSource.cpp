/*
 * Makes a source that rereads its file on every call, under a size limit, and leaves the checking
 * of the content to HttpConfigSource::ParseBody.
 */
#include "engine/platform/FileConfigSource.h"

#include <fstream>
#include <iterator>
#include <string>

namespace engine {

RemoteConfigService::Source FileConfigSource::Make(std::filesystem::path file, size_t maxBytes) {
    return [file = std::move(file), maxBytes]() -> RemoteConfigAnswer {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return RemoteConfigAnswer::Refused("cannot read " + file.string());
        std::string body;
        // One byte more than allowed is enough to notice a file that is too long: with a limit of
        // 4, a 9-byte file reads as 5 and is refused.
        body.resize(maxBytes + 1);
        in.read(body.data(), static_cast<std::streamsize>(body.size()));
        body.resize(static_cast<size_t>(in.gcount()));
        if (body.size() > maxBytes)
            return RemoteConfigAnswer::Refused("the file is longer than " + std::to_string(maxBytes) +
                                               " bytes");
        return HttpConfigSource::ParseBody(body);
    };
}

}  // namespace engine
