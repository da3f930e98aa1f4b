/*
 * Binds a Unix stream socket at a given path and collects what one client sends, both as raw bytes
 * and cut into requests by sbmidi's own reader. The descriptor is the only state: -1 means that
 * nothing listens, after a failed bind or a stop(), and take() then returns nothing at once.
 */
#include "test_listener.h"

#include "sbmidi/driver_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace music_test {

TestListener::TestListener(const std::filesystem::path& socket) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    auto address = sbmidi::unix_address(socket);
    if (!address || bind(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        listen(fd_, 8) != 0) {
        stop();
    }
}

TestListener::~TestListener() { stop(); }

void TestListener::stop() {
    // The test and the reset to -1 let the destructor follow an explicit stop() without closing
    // twice.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

std::optional<TestListener::Received> TestListener::take(std::chrono::milliseconds patience) {
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || poll(&p, 1, static_cast<int>(patience.count())) != 1) return std::nullopt;
    int client = accept(fd_, nullptr, nullptr);
    if (client < 0) return std::nullopt;
    Received got;
    std::uint8_t buffer[4096];
    for (;;) {
        pollfd c{client, POLLIN, 0};
        // Silence longer than patience ends the reading as a closed connection does, and what came
        // before it is kept.
        if (poll(&c, 1, static_cast<int>(patience.count())) != 1) break;
        ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        got.bytes.insert(got.bytes.end(), buffer, buffer + n);
    }
    close(client);
    sbmidi::RequestReader reader;
    got.well_formed = reader.feed(got.bytes, got.messages);
    return got;
}

}  // namespace music_test
