#pragma once
// What the idle benchmarks measure with: a backend that really waits and
// never gets a key, and the process's own CPU time.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "console/backend.h"
#include "console/fatal_error.h"

class SleepingBackend : public Backend {
public:
    InputEvent wait(const Screen&, double deadline, WaitFor) override {
        const double until = std::min(deadline, now() + 1.0);
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, until - now())));
        if (now() > stop_at) {
            throw ProgramExit{0};
        }
        return {};
    }
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    double time_of_day() override { return 43200; }
    bool runs_programs() const override { return false; }
    double stop_at = 0;
};

inline double process_seconds() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}
