#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Points SDL's disk audio driver at a file of its own and reads back what was mixed: 16-bit
// stereo frames at the mixer's rate. The driver writes a buffer every few milliseconds, faster than
// playback, so that tests wait less; what is mixed is the same.
class DiskRecording {
  public:
    static constexpr size_t kBytesPerFrame = 4;

    DiskRecording()
        : _path(std::filesystem::temp_directory_path() /
                ("upright_mix_" + std::to_string(::getpid()) + ".raw")) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", _path.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "5", 1);
    }
    ~DiskRecording() {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
        std::error_code ignored;
        std::filesystem::remove(_path, ignored);
    }

    size_t Frames() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(_path, error);
        return error ? 0 : static_cast<size_t>(bytes) / kBytesPerFrame;
    }

    // The left channel of frames [from, to), once the driver has written them; empty when it has
    // not within ten seconds.
    std::vector<int16_t> Left(size_t from, size_t to) const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Frames() < to) {
            if (std::chrono::steady_clock::now() > giveUp)
                return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(_path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * kBytesPerFrame));
        std::vector<int16_t> frames((to - from) * 2);
        in.read(reinterpret_cast<char*>(frames.data()), static_cast<std::streamsize>(frames.size() * 2));
        std::vector<int16_t> left(to - from);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = frames[2 * i];
        return left;
    }

  private:
    std::filesystem::path _path;
};
