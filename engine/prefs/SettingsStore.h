#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/SettingsFileFormat.h"

namespace engine {

// The key-value settings store: one 32-bit integer per string key.
//
// A persistent store keeps its values in one file (see SettingsFileFormat). Every change is written
// at once and durably (AtomicFile), so the values survive a restart and a kill at any moment; a
// change that leaves the values as they were writes nothing. When a write fails (read-only folder,
// disk full) the error is logged, the new value still holds in memory for the rest of the run, and
// the next change or Flush() tries again.
//
// Opening a file that cannot be read or is not a settings file at all logs a warning, moves the file
// aside as "<file>.corrupt-<n>" for inspection and starts from no values. An entry whose value is not
// an integer is left out with a warning naming its key; every other entry is kept.
//
// Main thread only.
class SettingsStore {
  public:
    static constexpr const char* kFileName = "settings.json";

    // In memory only: nothing is read or written. For tests and as a stand-in.
    SettingsStore();
    // Loads `file`; an absent file (or folder) is an empty store whose first change creates it.
    explicit SettingsStore(std::filesystem::path file);
    // The store's file inside a data folder.
    static std::filesystem::path FileIn(const std::filesystem::path& folder);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;

    // The mutators return true when the change is in memory and, for a persistent store, on disk.
    // A key that is not valid UTF-8 cannot be stored: refused with an error, nothing changes.
    bool SetInt(std::string_view key, int value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes the values again if an earlier write failed; true when the file matches memory.
    bool Flush();

    bool IsPersistent() const { return !_file.empty(); }
    const std::filesystem::path& FilePath() const { return _file; }
    // Why the file does not match memory; empty when it does.
    const std::string& LastWriteError() const { return _writeError; }

  private:
    void Load();
    void KeepCorruptFile(const std::string& reason);
    bool Persist();

    std::filesystem::path _file;
    SettingsValues _values;
    bool _dirty = false;
    std::string _writeError;
};

}  // namespace engine
