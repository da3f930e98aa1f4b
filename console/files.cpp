#include "console/files.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/fatal_error.h"

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {

std::filesystem::path checked_path(const std::filesystem::path& folder, std::string_view name) {
    if (!is_plain_file_name(name)) {
        raise_fatal(fatal::bad_file_name);
    }
    return folder / std::string(name);
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace

std::string read_whole_file(const std::filesystem::path& folder, std::string_view name) {
    const auto path = checked_path(folder, name);
    // Opened without blocking, so a FIFO at the name cannot hold the game up;
    // anything but a regular file is as good as missing.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        raise_fatal(errno == EACCES ? fatal::permission_denied : fatal::file_not_found);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        raise_fatal(fatal::file_not_found);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > largest_data_file) {
        raise_fatal(fatal::out_of_memory);
    }
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > largest_data_file) {
            raise_fatal(fatal::out_of_memory);
        }
    }
    return bytes;
}

namespace {

// A fresh name in the folder for the file being written: fixed in length,
// so any name the folder can take can also be saved, and random, so two
// games saving at once never share one.
std::filesystem::path temporary_name(const std::filesystem::path& folder) {
    std::array<unsigned char, 8> bits{};
    if (::getrandom(bits.data(), bits.size(), 0) != static_cast<ssize_t>(bits.size())) {
        // Without the kernel's randomness the clock and the process still differ.
        const auto mixed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                           (static_cast<std::uint64_t>(::getpid()) << 40);
        std::memcpy(bits.data(), &mixed, bits.size());
    }
    std::string name = ".ombrak-";
    for (unsigned char bit : bits) {
        constexpr std::string_view hex = "0123456789abcdef";
        name += hex[bit >> 4];
        name += hex[bit & 15];
    }
    return folder / (name + ".tmp");
}

const char* message_of_write_error(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return fatal::permission_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return fatal::disk_full;
    default:
        return fatal::bad_file_name;
    }
}

// A new file of its own, created here and now: never a file, link or FIFO
// someone else put in its place.
int create_temporary(const std::filesystem::path& folder, std::filesystem::path& temporary) {
    constexpr int tries = 16;
    for (int attempt = 0; attempt < tries; ++attempt) {
        temporary = temporary_name(folder);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void flush_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void write_whole_file(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
    const auto path = checked_path(folder, name);
    std::filesystem::path temporary;
    Descriptor file{create_temporary(folder, temporary)};
    if (file.fd < 0) {
        raise_fatal(message_of_write_error(errno));
    }
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        raise_fatal(message_of_write_error(error));
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            fail(put < 0 ? errno : ENOSPC);
        }
        written += static_cast<std::size_t>(put);
    }
    const int closing = file.fd;
    file.fd = -1;
    if (::fsync(closing) != 0) {
        const int error = errno;
        ::close(closing);
        fail(error);
    }
    if (::close(closing) != 0) {
        fail(errno);
    }
    // The rename replaces whatever stood at the name, a link included, and
    // never writes through it.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        fail(errno);
    }
    flush_folder(folder);
}
