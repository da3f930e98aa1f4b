/*
 * Plays a key script against a simulated clock, with no real waiting. Each wait for a key works
 * through the script from next_, and clock_, next_ and wait_ends_ carry over between calls, so one
 * scripted wait can span several of them.
 */
#include "frontends/headless/headless_backend.h"

#include <algorithm>
#include <cmath>

#include "console/fatal_error.h"
#include "frontends/headless/screen_output.h"

HeadlessBackend::HeadlessBackend(KeyScript script, double start_clock, std::FILE* output, std::FILE* trace)
    : script_(std::move(script)), clock_(start_clock), output_(output), trace_(trace) {}

double HeadlessBackend::time_of_day() { return std::fmod(clock_, 86400.0); }

// A key is pressed only when the game asks for one; waiting for time just
// moves the clock.
InputEvent HeadlessBackend::wait(const Screen&, double deadline, WaitFor reason) {
    if (reason == WaitFor::time) {
        if (std::isfinite(deadline)) {
            clock_ = std::max(clock_, deadline);
        }
        return {};
    }
    for (;;) {
        if (next_ == script_.items.size()) {
            // Running out of keys ends the program even when the deadline is finite.
            throw ProgramExit{exit_keys_ran_out};
        }
        if (const auto* key = std::get_if<std::string>(&script_.items[next_])) {
            ++next_;
            return {InputEvent::Kind::key, *key};
        }
        const double seconds = std::get<ScriptWait>(script_.items[next_]).seconds;
        // The end is fixed once, when the wait is first reached. With the clock at 100, a wait of
        // 5 and a deadline of 102, this call returns no key at 102 and a later one goes on to 105,
        // not 107.
        if (!wait_ends_) {
            wait_ends_ = clock_ + seconds;
        }
        if (clock_ >= *wait_ends_) {
            wait_ends_.reset();
            ++next_;
            continue;
        }
        if (deadline < *wait_ends_) {
            // A deadline already past must not turn the clock back.
            clock_ = std::max(clock_, deadline);
            return {};
        }
        clock_ = *wait_ends_;
    }
}

void HeadlessBackend::pause_started(const Screen& screen, int seconds) { write_pause_screen(trace_, screen, seconds); }

void HeadlessBackend::finish(const Screen& screen) { write_last_screen(output_, screen); }
