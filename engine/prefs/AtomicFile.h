#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Whole-file reads and crash-safe whole-file replacement. A replacement goes to a temporary file in
// the same folder, is flushed to storage and renamed over the target, and the folder is flushed too:
// a process killed at any moment leaves either the old file or the new one, never a mix.
// Failures come back as text naming the path and the reason; nothing throws.
class AtomicFile {
  public:
    enum class ReadStatus { Ok, Absent, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Absent;
        std::string contents;
        std::string error;
    };
    struct KeepResult {
        std::filesystem::path keptAs;
        std::string error;  // empty on success
    };

    // Absent when neither the file nor its folder exists; Failed for anything else that stops a read.
    static ReadResult Read(const std::filesystem::path& file);

    // Replaces the file's contents durably. Returns an empty string on success, else the failure.
    // The temporary file is "<file>.tmp"; one left behind by a killed process is simply overwritten.
    static std::string Replace(const std::filesystem::path& file, const std::string& contents);

    // Renames the file to "<file><tag>-<n>" with the smallest n whose name is free, so that an
    // earlier kept file is never overwritten.
    static KeepResult KeepAside(const std::filesystem::path& file, const std::string& tag);

    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);
};

}  // namespace engine
