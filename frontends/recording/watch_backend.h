#pragma once
// A recording watched in the window or the terminal: the recorded steps at
// the pace they were played. Space pauses and goes on, + and - double and
// halve the speed, Escape ends the watching.

#include "console/backend.h"
#include "frontends/recording/recorded_input.h"

class WatchBackend : public Backend {
public:
    WatchBackend(Backend& live, RecordedInput& input) : live_(live), input_(input) {}

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override;
    std::vector<InputEvent> take_held_input() override { return input_.take_held(); }
    double now() override { return input_.clock(); }
    double time_of_day() override;
    void pause_started(const Screen& screen, int seconds) override { live_.pause_started(screen, seconds); }
    void finish(const Screen& screen) override { live_.finish(screen); }
    bool runs_programs() const override { return live_.runs_programs(); }
    bool run_in_process(std::string_view program) override { return live_.run_in_process(program); }
    void switch_numlock_on() override { live_.switch_numlock_on(); }
    void answers_changed(const Answers& answers) override { live_.answers_changed(answers); }
    bool ended_by_watcher() const { return ended_by_watcher_; }

private:
    // Shows the screen until the game's clock would reach the time, in real
    // time at the speed chosen, answering the watcher's keys meanwhile.
    void pace_until(const Screen& screen, double game_time);
    void watcher_key(const std::string& key);

    Backend& live_;
    RecordedInput& input_;
    double speed_ = 1;
    bool paused_ = false;
    bool ended_by_watcher_ = false;
};
