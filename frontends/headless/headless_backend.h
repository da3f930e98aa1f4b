#pragma once
// Play without a screen: keys from a script, time that moves only when the
// game waits, the screen written out as text.

#include <cstdio>
#include <optional>
#include <string>

#include "console/backend.h"
#include "frontends/headless/key_script.h"

inline constexpr int exit_keys_ran_out = 3;

class HeadlessBackend : public Backend {
public:
    // trace: where each pause's screen is appended (may be null).
    HeadlessBackend(KeyScript script, double start_clock, std::FILE* output, std::FILE* trace);

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override;
    double now() override { return clock_; }
    double time_of_day() override;
    void pause_started(const Screen& screen, int seconds) override;
    void finish(const Screen& screen) override;
    bool runs_programs() const override { return false; }

private:
    KeyScript script_;
    std::size_t next_ = 0;
    std::optional<double> wait_ends_;
    double clock_;
    std::FILE* output_;
    std::FILE* trace_;
};
