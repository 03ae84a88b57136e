/*
 * Merges JSON settings files into one map of strings, where the last value written for a key wins.
 * Load checks a whole file before it changes the map, and MaskedSecret gives a form of a value fit
 * for display.
 */
#include "engine/platform/ServiceSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

bool ServiceSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return true;
    // With exceptions turned off, broken JSON gives a discarded value, which is_object() rejects
    // too.
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (!parsed.is_object()) {
        Log::Warning("service settings " + file.string() + " is not a JSON object; it is ignored");
        return false;
    }
    // Collected apart first, so a bad entry late in the file leaves _values untouched.
    std::map<std::string, std::string> read;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            Log::Warning("service settings " + file.string() + ": \"" + key +
                         "\" is not a string; the file is ignored");
            return false;
        }
        read[key] = value.get<std::string>();
    }
    for (auto& [key, value] : read)
        _values[key] = std::move(value);
    return true;
}

std::string ServiceSettings::Get(const std::string& key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? std::string() : found->second;
}

std::string MaskedSecret(const std::string& secret) {
    constexpr size_t kShown = 4;
    constexpr size_t kLongEnough = 12;  // a quarter or less of the value is shown
    std::string masked = "(" + std::to_string(secret.size()) + " characters";
    // Twelve characters show the last 4; eleven give only "(11 characters)".
    if (secret.size() >= kLongEnough)
        masked += ", ..." + secret.substr(secret.size() - kShown);
    return masked + ")";
}

}  // namespace engine
