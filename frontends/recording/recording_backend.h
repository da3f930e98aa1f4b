#pragma once
// Live play, kept as a recording. The game's clock moves only inside waits,
// as headless play's does: to the deadline when a wait times out, to the
// millisecond a key came when one does. What the game reads of the clock is
// therefore fixed by the steps written, and a replay reads the same.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console/backend.h"
#include "frontends/recording/recording_format.h"

// Where the lines go: files opened for writing, each dropped at its first
// failure. Each line is written whole at once, so a game that is killed
// leaves a recording cut between lines.
class RecordingFiles {
public:
    RecordingFiles() = default;
    explicit RecordingFiles(std::vector<int> descriptors) : descriptors_(std::move(descriptors)) {}
    ~RecordingFiles();
    RecordingFiles(const RecordingFiles&) = delete;
    RecordingFiles& operator=(const RecordingFiles&) = delete;
    RecordingFiles(RecordingFiles&& other) noexcept : descriptors_(std::move(other.descriptors_)) {
        other.descriptors_.clear();
    }

    void write(const std::string& line);
    bool empty() const { return descriptors_.empty(); }

private:
    std::vector<int> descriptors_;
    std::size_t written_ = 0;
};

class RecordingBackend : public Backend {
public:
    // The header's clock is where the game's clock starts. trace: where each
    // pause's screen is appended, as headless play does (may be null).
    RecordingBackend(Backend& live, const RecordingHeader& header, RecordingFiles files, std::FILE* trace = nullptr);

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override;
    std::vector<InputEvent> take_held_input() override;
    double now() override { return clock_; }
    double time_of_day() override;
    void pause_started(const Screen& screen, int seconds) override;
    void finish(const Screen& screen) override;
    bool runs_programs() const override { return live_.runs_programs(); }
    bool run_in_process(std::string_view program) override { return live_.run_in_process(program); }
    void player_file_written(std::string_view name) override { live_.player_file_written(name); }
    void switch_numlock_on() override { live_.switch_numlock_on(); }
    void answers_changed(const Answers& answers) override { live_.answers_changed(answers); }

private:
    void write(const RecordedStep& step);

    Backend& live_;
    RecordingFiles files_;
    std::FILE* trace_;
    double clock_;
    double offset_;  // the game's clock less the live backend's
    std::uint64_t skips_ = 0;
    bool ended_ = false;
};
