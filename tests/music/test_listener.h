#pragma once
// Listens where the driver would, and takes what a player sends.

#include "sbmidi/request_reader.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace music_test {

class TestListener {
public:
    explicit TestListener(const std::filesystem::path& socket);
    TestListener(const TestListener&) = delete;
    TestListener& operator=(const TestListener&) = delete;
    ~TestListener();

    // Stops listening but leaves the socket file, as a driver that crashed does.
    void stop();

    struct Received {
        std::vector<std::uint8_t> bytes;
        std::vector<sbmidi::Message> messages;  // as the driver reads them
        bool well_formed;
    };
    // The whole of the next connection; nothing when none came.
    std::optional<Received> take(std::chrono::milliseconds patience = std::chrono::seconds(20));

private:
    int fd_;
};

}  // namespace music_test
