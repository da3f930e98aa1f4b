#pragma once
// A backend for console tests: key presses scheduled at chosen times, a
// clock that moves only as the console waits.

#include <string>
#include <utility>
#include <vector>

#include "console/backend.h"

class SteppedBackend : public Backend {
public:
    struct Press {
        double at;        // seconds on the backend's clock
        std::string key;  // empty: a press without a key code
    };

    explicit SteppedBackend(std::vector<Press> presses = {}, double start = 0) : presses_(std::move(presses)), clock_(start) {}

    // Keys the console takes when it asks for one, pressed at once.
    void type(const std::string& key) { typed_.push_back(key); }
    // Keys already pressed that the backend holds until the console asks.
    void hold(const std::string& key) { held_.push_back(InputEvent{InputEvent::Kind::key, key}); }

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override;
    double now() override { return clock_; }
    double time_of_day() override { return clock_; }
    void pause_started(const Screen&, int seconds) override { pauses.push_back(seconds); }
    std::vector<InputEvent> take_held_input() override { return std::exchange(held_, {}); }
    bool runs_programs() const override { return false; }

    std::vector<int> pauses;

private:
    std::vector<Press> presses_;
    std::vector<std::string> typed_;
    std::vector<InputEvent> held_;
    std::size_t next_press_ = 0;
    std::size_t next_typed_ = 0;
    double clock_;
};
