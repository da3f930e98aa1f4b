#include "console/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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

void write_whole_file(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
    const auto path = checked_path(folder, name);
    auto temporary = path;
    temporary += ".new";
    Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0) {
        raise_fatal(errno == EACCES ? fatal::permission_denied : fatal::bad_file_name);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            ::unlink(temporary.c_str());
            raise_fatal(fatal::disk_full);
        }
        written += static_cast<std::size_t>(put);
    }
    if (::fsync(file.fd) != 0 || ::close(file.fd) != 0) {
        file.fd = -1;
        ::unlink(temporary.c_str());
        raise_fatal(fatal::disk_full);
    }
    file.fd = -1;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        raise_fatal(fatal::permission_denied);
    }
}
