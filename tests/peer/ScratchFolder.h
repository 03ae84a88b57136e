/*
 * Gives a test suite its own directory on disk, with helpers that read and write whole files. The
 * helpers report no failure of their own, so a test notices one only through the contents.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine::nrbf::test {

// A scratch folder for one test suite, removed with it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& tag)
        : _path(std::filesystem::temp_directory_path() /
                ("upright-" + tag + "-" + std::to_string(::getpid()))) {
        // Anything left by an earlier process with the same tag and id is cleared first. Two live
        // folders with one tag in one process would share a path, and the second would wipe the
        // first.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        // Taking the error code keeps a failed removal from throwing out of the destructor, which
        // would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  private:
    std::filesystem::path _path;
};

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty, just like an empty one.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::nrbf::test
