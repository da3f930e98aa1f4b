#pragma once
// One connection to the running driver, as the players and a second driver use it.

#include "sbmidi/wire.h"

#include <sys/un.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace sbmidi {

// The socket address of path; nothing when the path is too long for one.
std::optional<sockaddr_un> unix_address(const std::filesystem::path& path);

class DriverConnection {
public:
    // Connects to the driver listening at path; an empty connection when none
    // listens there (no socket, or a driver that has gone).
    static DriverConnection open(const std::filesystem::path& path);

    DriverConnection(DriverConnection&& other) noexcept;
    DriverConnection& operator=(DriverConnection&&) = delete;
    ~DriverConnection();

    explicit operator bool() const { return fd_ >= 0; }

    bool send(Request request, std::span<const std::uint8_t> payload = {});

    // Exactly n bytes of answer, or nothing when the driver gives none in time.
    std::optional<std::vector<std::uint8_t>> receive(std::size_t n);

private:
    explicit DriverConnection(int fd) : fd_(fd) {}
    bool send_all(std::span<const std::uint8_t> bytes);
    int fd_;
};

// The players' whole exchange: the song (possibly empty), then play.
void hand_song_to_driver(std::span<const std::uint8_t> song);

}  // namespace sbmidi
