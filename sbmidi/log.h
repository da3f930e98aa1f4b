#pragma once
// The driver's own log file; the game's screen never shows what the driver says.

#include <filesystem>
#include <string_view>

namespace sbmidi {

class Log {
public:
    // Starts the file afresh, so it only tells about the driver now running.
    explicit Log(const std::filesystem::path& file);
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    // Writes one line; after a hundred lines it keeps quiet, so that nothing
    // sent to the driver can fill the disk.
    void line(std::string_view text);

private:
    int fd_;
    int lines_ = 0;
};

}  // namespace sbmidi
