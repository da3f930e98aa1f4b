#pragma once
// A recording replayed headless: what headless play does with screens, with
// the keys and the clock of the recording.

#include <cstdio>

#include "console/backend.h"
#include "frontends/recording/recorded_input.h"

class ReplayBackend : public Backend {
public:
    // trace: where each pause's screen is appended (may be null).
    ReplayBackend(RecordedInput& input, std::FILE* output, std::FILE* trace)
        : input_(input), output_(output), trace_(trace) {}

    InputEvent wait(const Screen&, double deadline, WaitFor) override { return input_.wait(deadline); }
    std::vector<InputEvent> take_held_input() override { return input_.take_held(); }
    double now() override { return input_.clock(); }
    double time_of_day() override;
    void pause_started(const Screen& screen, int seconds) override;
    void finish(const Screen& screen) override;
    bool runs_programs() const override { return false; }

private:
    RecordedInput& input_;
    std::FILE* output_;
    std::FILE* trace_;
};
