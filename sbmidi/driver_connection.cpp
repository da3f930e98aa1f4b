#include "sbmidi/driver_connection.h"

#include "sbmidi/runtime_folder.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sbmidi {

namespace {

// A driver that stops reading must not hold a player, nor the game behind it.
constexpr timeval patience{2, 0};

}  // namespace

std::optional<sockaddr_un> unix_address(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& name = path.native();
    if (name.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    return address;
}

DriverConnection DriverConnection::open(const std::filesystem::path& path) {
    auto address = unix_address(path);
    if (!address) return DriverConnection(-1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return DriverConnection(-1);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        close(fd);
        return DriverConnection(-1);
    }
    return DriverConnection(fd);
}

DriverConnection::DriverConnection(DriverConnection&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

DriverConnection::~DriverConnection() {
    if (fd_ >= 0) close(fd_);
}

bool DriverConnection::send_all(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool DriverConnection::send(Request request, std::span<const std::uint8_t> payload) {
    if (fd_ < 0) return false;
    auto head = header(request, static_cast<std::uint32_t>(payload.size()));
    return send_all(head) && send_all(payload);
}

std::optional<std::vector<std::uint8_t>> DriverConnection::receive(std::size_t n) {
    if (fd_ < 0) return std::nullopt;
    std::vector<std::uint8_t> answer(n);
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = recv(fd_, answer.data() + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        got += static_cast<std::size_t>(r);
    }
    return answer;
}

void hand_song_to_driver(std::span<const std::uint8_t> song) {
    auto folder = driver_folder(false);
    if (!folder) return;
    auto driver = DriverConnection::open(socket_path(*folder));
    if (driver.send(Request::song, song)) driver.send(Request::play);
}

}  // namespace sbmidi
