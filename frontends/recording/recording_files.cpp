#include "frontends/recording/recording_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int write_flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::optional<int> open_last_game_recording(const std::filesystem::path& saves) {
    const auto current = saves / last_game_recording;
    const auto before = saves / game_before_recording;
    // Only a file of our own is moved on; a link there is not followed.
    struct stat info {};
    if (::lstat(current.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        std::rename(current.c_str(), before.c_str());
    }
    const int fd = ::open(current.c_str(), write_flags | O_NOFOLLOW, 0644);
    return fd < 0 ? std::nullopt : std::optional<int>(fd);
}

std::optional<int> open_recording_file(const std::string& name, std::string& why_not) {
    const int fd = ::open(name.c_str(), write_flags, 0644);
    if (fd < 0) {
        why_not = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A pipe or a terminal would do, but a device or a folder would not.
        if (!S_ISFIFO(info.st_mode)) {
            ::close(fd);
            why_not = "not a regular file";
            return std::nullopt;
        }
    }
    return fd;
}
