/*
 * Fetches a configuration object with a single GET and turns it into typed values. Make only packs
 * its arguments into a function; the address is split, the request sent and the body gathered when
 * that function is called. ParseBody does the last step and depends on nothing but the text, so
 * other sources can use it. Each failure becomes a Refused answer with its reason.
 */
#include "engine/platform/HttpConfigSource.h"

#include <httplib.h>

#include <chrono>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct SplitUrl {
    std::string origin;  // scheme://host[:port]
    std::string path;
};

bool Split(const std::string& url, SplitUrl& out) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return false;
    const std::string name = url.substr(0, scheme);
    if (name != "http" && name != "https")
        return false;
    const size_t pathStart = url.find('/', scheme + 3);
    out.origin = url.substr(0, pathStart);
    out.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    return out.origin.size() > scheme + 3;
}

}  // namespace

bool HttpConfigSource::IsUsableUrl(const std::string& url) {
    SplitUrl split;
    return Split(url, split);
}

RemoteConfigService::Source HttpConfigSource::Make(std::string url, double timeoutSeconds, size_t maxBytes) {
    return [url = std::move(url), timeoutSeconds, maxBytes]() -> RemoteConfigAnswer {
        SplitUrl split;
        if (!Split(url, split))
            return RemoteConfigAnswer::Refused("the address is not an http or https address");
        httplib::Client client(split.origin);
        // Converted to whole microseconds so that fractions of a second survive: 0.25 becomes
        // 250000.
        const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::duration<double>(timeoutSeconds));
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        std::string body;
        bool oversized = false;
        const auto result = client.Get(split.path, [&](const char* data, size_t length) {
            // Tested before appending, so the body never grows past maxBytes; returning false
            // makes the client give up the transfer.
            if (body.size() + length > maxBytes) {
                oversized = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // Comes before the test of the result, because a transfer stopped by the receiver also
        // counts as an error and would be reported as "no answer".
        if (oversized)
            return RemoteConfigAnswer::Refused("the answer is longer than " + std::to_string(maxBytes) +
                                               " bytes");
        if (!result)
            return RemoteConfigAnswer::Refused("no answer: " + httplib::to_string(result.error()));
        if (result->status != 200)
            return RemoteConfigAnswer::Refused("HTTP status " + std::to_string(result->status));
        return ParseBody(body);
    };
}

RemoteConfigAnswer HttpConfigSource::ParseBody(const std::string& body) {
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded())
        return RemoteConfigAnswer::Refused("the answer is not JSON");
    if (!parsed.is_object())
        return RemoteConfigAnswer::Refused("the answer is not a JSON object");
    std::map<std::string, RemoteConfigAnswer::Value> values;
    for (const auto& [key, value] : parsed.items()) {
        // An unsigned number above the int64_t maximum, such as 9223372036854775808, would change
        // its value in the conversion and is refused; 45.0 is a floating-point number and is
        // refused too. One such entry rejects the whole object.
        if (value.is_boolean())
            values[key] = value.get<bool>();
        else if (value.is_number_integer() &&
                 !(value.is_number_unsigned() &&
                   value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())))
            values[key] = value.get<int64_t>();
        else
            return RemoteConfigAnswer::Refused("\"" + key + "\" is neither an integer nor a Boolean");
    }
    return RemoteConfigAnswer::Values(std::move(values));
}

}  // namespace engine
