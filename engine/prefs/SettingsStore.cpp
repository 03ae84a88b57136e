/*
 * Keeps the settings in a map and rewrites the whole file after each change. Mutators change the
 * map first and then call Persist(), which records in _dirty whether the file fell behind. Calls
 * that change nothing go through Flush() instead, so they still retry an earlier failed write.
 * Load() runs once, from the file constructor, and leaves the map empty unless the file decodes.
 */
#include "engine/prefs/SettingsStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/Prefs.h"

namespace engine {

static_assert(sizeof(int) == sizeof(int32_t), "settings values are 32-bit integers");

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

SettingsStore::~SettingsStore() {
    Prefs::Forget(this);
}

std::filesystem::path SettingsStore::FileIn(const std::filesystem::path& folder) {
    return folder / kFileName;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    // Checked before the map is touched, for in-memory stores too, so a refused key leaves no
    // trace.
    if (!SettingsFileFormat::IsStorableKey(key)) {
        Log::Error("Settings: refused a key that is not valid UTF-8; the value is not stored");
        return false;
    }
    auto found = _values.find(key);
    // Setting 5 over 5 writes nothing while the file is current, yet returns false if a pending
    // write fails again.
    if (found != _values.end() && found->second == value)
        return Flush();
    if (found != _values.end())
        found->second = value;
    else
        _values.emplace(std::string(key), value);
    return Persist();
}

bool SettingsStore::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end())
        return Flush();
    _values.erase(found);
    return Persist();
}

bool SettingsStore::DeleteAll() {
    if (_values.empty())
        return Flush();
    _values.clear();
    return Persist();
}

bool SettingsStore::Flush() {
    return _dirty ? Persist() : true;
}

bool SettingsStore::Persist() {
    // An in-memory store leaves here, so _dirty is never set for it and Flush() stays a no-op.
    if (!IsPersistent())
        return true;
    std::string error = AtomicFile::Replace(_file, SettingsFileFormat::Encode(_values));
    _dirty = !error.empty();
    if (_dirty)
        Log::Error("Settings: cannot save (" + error + "); changes are kept for this run only");
    // Moved only after the log line has used it; on success the string is empty, which clears the
    // previous error.
    _writeError = std::move(error);
    return !_dirty;
}

void SettingsStore::Load() {
    AtomicFile::ReadResult read = AtomicFile::Read(_file);
    if (read.status == AtomicFile::ReadStatus::Absent)
        return;
    if (read.status == AtomicFile::ReadStatus::Failed) {
        KeepCorruptFile(read.error);
        return;
    }
    SettingsFileFormat::Decoded decoded = SettingsFileFormat::Decode(read.contents);
    if (!decoded.error.empty()) {
        KeepCorruptFile(decoded.error);
        return;
    }
    for (const std::string& entry : decoded.dropped)
        Log::Warning("Settings: in the file '" + _file.string() + "', " + entry +
                     "; that entry is left out and its setting reads as its default");
    // Loading does not mark the store dirty, so a left-out entry stays in the file until the next
    // write replaces it with these values alone.
    _values = std::move(decoded.values);
}

void SettingsStore::KeepCorruptFile(const std::string& reason) {
    AtomicFile::KeepResult kept = AtomicFile::KeepAside(_file, ".corrupt");
    std::string where = kept.error.empty() ? "kept as '" + kept.keptAs.string() + "'"
                                           : "could not be kept aside: " + kept.error;
    Log::Warning("Settings: the file '" + _file.string() + "' is unusable (" + reason +
                 "); starting from defaults; the file " + where);
}

}  // namespace engine
