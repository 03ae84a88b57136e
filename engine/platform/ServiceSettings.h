#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/World.h"

namespace engine {

// The keys and identifiers the platform services need (ad unit ids, the attribution developer key,
// the remote-configuration address...), read from settings files instead of being built in. Reached
// as world.Service<ServiceSettings>().
//
// A file is one JSON object of string values. Files loaded later override earlier ones key by key,
// so the game loads the shipped file of placeholders first and then the studio's own file. Values
// are secrets: they are never logged, only their keys.
class ServiceSettings : public WorldService {
  public:
    explicit ServiceSettings(World&) {}

    // False (and a warning naming the file) when the file exists but is not an object of strings;
    // a missing file is no error (nothing to override).
    bool Load(const std::filesystem::path& file);
    void Set(const std::string& key, std::string value) { _values[key] = std::move(value); }
    // Empty when the key is not set.
    std::string Get(const std::string& key) const;

  private:
    std::map<std::string, std::string> _values;
};

// What may be shown of a secret (a log line, an event file): its length and, for a long one, its
// last four characters, enough to tell two configured values apart: "(38 characters, ...8111)".
std::string MaskedSecret(const std::string& secret);

}  // namespace engine
