/*
 * Reads, replaces and sets aside whole files with direct system calls. Replace depends on its
 * order: the temporary file is written and flushed, renamed over the target, and then the folder
 * is flushed. The low-level helpers leave their reason in errno, and their callers turn it into
 * text with Failure; for the steps that return text, an empty string means success. KeepAside
 * moves a file to a free numbered name.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

constexpr int kMaxKeptFiles = 1000;

// The error number is an argument, so it is read before the string work here, which may change
// errno.
std::string Failure(const char* what, const std::filesystem::path& path, int error) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(error);
}

// A file descriptor closed on scope exit unless released by Close(), which reports close's error.
class Descriptor {
  public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0)
            ::close(_fd);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    int Close() {
        int result = ::close(_fd);
        // Forgotten even when close fails: Linux has released the number by then, and closing it
        // again could hit a file opened since.
        _fd = -1;
        return result;
    }

  private:
    int _fd;
};

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data: if 6 of 10 bytes go out, the next call starts at
        // offset 6 with 4 left.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller's message.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Appends until read returns 0, the end of the file. After an error `out` may hold a partial file,
// which Read clears.
bool ReadAll(int fd, std::string& out) {
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<size_t>(n));
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "prefs.json" has an empty parent path, which cannot be opened; "."
    // stands for the same folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Makes the rename itself durable: without it a crash can bring back the old directory entry.
std::string SyncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid())
        return Failure("cannot open folder", folder, errno);
    if (::fsync(fd.Get()) != 0)
        return Failure("cannot flush folder", folder, errno);
    return {};
}

std::string WriteTemporary(const std::filesystem::path& temp, const std::string& contents) {
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.Valid())
        return Failure("cannot create", temp, errno);
    if (!WriteAll(fd.Get(), contents))
        return Failure("cannot write", temp, errno);
    // The data must be on storage before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd.Get()) != 0)
        return Failure("cannot flush", temp, errno);
    // Closed by hand because the destructor would drop the error.
    if (fd.Close() != 0)
        return Failure("cannot close", temp, errno);
    return {};
}

// Renames without replacing an existing target; false with errno EEXIST when the name is taken.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the flag or the call is not supported; others, EEXIST among them,
    // are real answers for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot rename atomically without replacing: check first (racy only against
    // another process keeping files aside in the same folder at the same instant).
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as a taken name.
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& file) {
    ReadResult result;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        int error = errno;
        // ENOTDIR means that a part of the path is not a folder, so the file cannot exist.
        bool absent = error == ENOENT || error == ENOTDIR;
        result.status = absent ? ReadStatus::Absent : ReadStatus::Failed;
        if (!absent)
            result.error = Failure("cannot open", file, error);
        return result;
    }
    if (!ReadAll(fd.Get(), result.contents)) {
        result.status = ReadStatus::Failed;
        result.error = Failure("cannot read", file, errno);
        result.contents.clear();
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

std::string AtomicFile::Replace(const std::filesystem::path& file, const std::string& contents) {
    std::filesystem::path temp = TemporaryPathFor(file);
    std::string error = WriteTemporary(temp, contents);
    if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        error = Failure("cannot rename", temp, renameError) + " (onto '" + file.string() + "')";
    }
    // The target is still the old file here; only the temporary one is removed.
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    // An error from this step comes after the rename, so the new contents are already in place.
    return SyncFolder(FolderOf(file));
}

AtomicFile::KeepResult AtomicFile::KeepAside(const std::filesystem::path& file, const std::string& tag) {
    KeepResult result;
    // With tag ".bad" and "prefs.json.bad-1" taken, the second round gives "prefs.json.bad-2".
    for (int n = 1; n <= kMaxKeptFiles; ++n) {
        std::filesystem::path candidate = file;
        candidate += tag + "-" + std::to_string(n);
        if (RenameNoReplace(file, candidate)) {
            result.keptAs = candidate;
            return result;
        }
        // Only a taken name is worth another number; other errors, such as a missing source file,
        // end the search at once.
        if (errno != EEXIST) {
            result.error = Failure("cannot move aside", file, errno);
            return result;
        }
    }
    result.error = "cannot move aside '" + file.string() + "': " + std::to_string(kMaxKeptFiles) +
                   " kept copies exist already";
    return result;
}

}  // namespace engine
