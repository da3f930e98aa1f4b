#include "frontends/recording/recording_backend.h"

#include <cerrno>
#include <cmath>
#include <unistd.h>

#include "console/fatal_error.h"
#include "frontends/headless/screen_output.h"

namespace {
// How long the game stands waiting for a key before the recording notes it.
constexpr double idle_after = 1.0;
}  // namespace

RecordingFiles::~RecordingFiles() {
    for (int fd : descriptors_) {
        ::close(fd);
    }
}

void RecordingFiles::write(const std::string& line) {
    // Past the largest size the recording stops, cut, rather than grow for ever.
    if (written_ + line.size() > largest_recording) {
        written_ = largest_recording;
        return;
    }
    written_ += line.size();
    for (auto it = descriptors_.begin(); it != descriptors_.end();) {
        ssize_t done = 0;
        do {
            done = ::write(*it, line.data(), line.size());
        } while (done < 0 && errno == EINTR);
        if (done == static_cast<ssize_t>(line.size())) {
            ++it;
        } else {
            ::close(*it);
            it = descriptors_.erase(it);
        }
    }
}

RecordingBackend::RecordingBackend(Backend& live, const RecordingHeader& header, RecordingFiles files,
                                   std::FILE* trace)
    : live_(live), files_(std::move(files)), trace_(trace), clock_(header.clock), offset_(header.clock - live.now()) {
    files_.write(header_line(header));
}

double RecordingBackend::time_of_day() { return std::fmod(clock_, 86400.0); }

InputEvent RecordingBackend::wait(const Screen& screen, double deadline, WaitFor reason) {
    const double live_deadline = deadline - offset_;
    // An endless wait that lasts notes the empty waits so far, so that a
    // recording cut while the game stands idle replays up to there.
    bool idle_noted = std::isfinite(deadline) || skips_ == 0;
    for (;;) {
        const double until = idle_noted ? live_deadline : live_.now() + idle_after;
        InputEvent event;
        try {
            event = live_.wait(screen, until, reason);
        } catch (const ProgramExit& exit) {
            write({RecordedStep::Kind::exit, skips_, 0, {}, exit.status});
            skips_ = 0;
            throw;
        }
        if (event.kind != InputEvent::Kind::timeout) {
            const double came = live_.now() + offset_;
            const auto milliseconds =
                came > clock_ ? static_cast<std::uint64_t>(std::floor((came - clock_) * 1000.0)) : 0;
            clock_ = step_time(clock_, milliseconds);
            write({RecordedStep::Kind::timed, skips_, milliseconds, event, 0});
            skips_ = 0;
            return event;
        }
        if (!idle_noted && live_.now() >= until) {
            write({RecordedStep::Kind::idle, skips_, 0, {}, 0});
            skips_ = 0;
            idle_noted = true;
            continue;
        }
        // A wait that ends early for the live backend's own reasons goes on.
        if (live_.now() >= live_deadline) {
            clock_ = std::max(clock_, deadline);
            ++skips_;
            return {};
        }
    }
}

// Only keys count: the console takes nothing else of what was held.
std::vector<InputEvent> RecordingBackend::take_held_input() {
    std::vector<InputEvent> keys;
    for (InputEvent& event : live_.take_held_input()) {
        if (event.kind == InputEvent::Kind::key) {
            write({RecordedStep::Kind::held, skips_, 0, event, 0});
            skips_ = 0;
            keys.push_back(std::move(event));
        }
    }
    if (keys.empty()) {
        ++skips_;
    }
    return keys;
}

void RecordingBackend::pause_started(const Screen& screen, int seconds) {
    write_pause_screen(trace_, screen, seconds);
    live_.pause_started(screen, seconds);
}

void RecordingBackend::finish(const Screen& screen) {
    write({RecordedStep::Kind::end, skips_, 0, {}, 0});
    live_.finish(screen);
}

void RecordingBackend::write(const RecordedStep& step) {
    if (ended_) {
        return;
    }
    ended_ = step.kind == RecordedStep::Kind::end;
    files_.write(step_line(step));
}
