#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/RemoteConfigService.h"

namespace engine {

// A remote-configuration source over HTTP: one GET of the address, whose body is a JSON object of
// integer and Boolean values, for instance
//   {"ads_interval": 45, "resume_ads": true, "hien_qc": true}
// Any static web server can serve it. The answer is refused, with the reason, when the server cannot
// be reached within the time-out, answers with another status than 200, sends more than maxBytes,
// or sends anything but such an object. Runs on the remote-configuration worker thread.
struct HttpConfigSource {
    static constexpr double kDefaultTimeoutSeconds = 5.0;
    static constexpr size_t kDefaultMaxBytes = 64 * 1024;

    // An http:// or https:// address with a host; false for anything else.
    static bool IsUsableUrl(const std::string& url);
    static RemoteConfigService::Source Make(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds,
                                            size_t maxBytes = kDefaultMaxBytes);
    // The body's values, or why it is refused.
    static RemoteConfigAnswer ParseBody(const std::string& body);
};

}  // namespace engine
