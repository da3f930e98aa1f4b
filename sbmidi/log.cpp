#include "sbmidi/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace sbmidi {

namespace {
constexpr int most_lines = 100;
}

Log::Log(const std::filesystem::path& file)
    : fd_(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600)) {}

Log::~Log() {
    if (fd_ >= 0) close(fd_);
}

void Log::line(std::string_view text) {
    if (fd_ < 0 || lines_ >= most_lines) return;
    ++lines_;
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    std::string out = stamp;
    out.append(text);
    out.push_back('\n');
    // One write per line, so that lines stay whole; a failed write loses only a log line.
    [[maybe_unused]] ssize_t n = write(fd_, out.data(), out.size());
}

}  // namespace sbmidi
