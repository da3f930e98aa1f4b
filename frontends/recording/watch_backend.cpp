/*
 * Lets each of the game's waits first pass in real time on the live backend, then takes the event
 * from the recorded input. The watcher's keys therefore steer only the pace and never reach the
 * game, whose clock is the recording's.
 */
#include "frontends/recording/watch_backend.h"

#include <algorithm>
#include <cmath>

#include "console/fatal_error.h"
#include "console/keys.h"

namespace {
constexpr double fastest = 64;
constexpr double slowest = 1.0 / 8;
}  // namespace

double WatchBackend::time_of_day() { return std::fmod(input_.clock(), 86400.0); }

InputEvent WatchBackend::wait(const Screen& screen, double deadline, WaitFor) {
    pace_until(screen, input_.clock_after_wait(deadline));
    return input_.wait(deadline);
}

void WatchBackend::pace_until(const Screen& screen, double game_time) {
    double game_left = std::max(0.0, game_time - input_.clock());
    for (;;) {
        const double started = live_.now();
        // Game seconds become real ones by division: 10 left at speed 4 wait 2.5 seconds. The
        // deadline is worked out anew after each key.
        const double live_deadline = paused_ ? no_deadline : started + game_left / speed_;
        InputEvent event;
        try {
            event = live_.wait(screen, live_deadline, WaitFor::key);
        } catch (const ProgramExit&) {
            // The window closed: the watcher's own way to end.
            ended_by_watcher_ = true;
            throw;
        }
        if (!paused_) {
            // Taken off before watcher_key can change speed_ or paused_, so the time counts at the
            // speed it passed at: 1 real second at speed 4 takes off 4.
            game_left = std::max(0.0, game_left - (live_.now() - started) * speed_);
        }
        if (event.kind == InputEvent::Kind::key) {
            watcher_key(event.key);
        } else if (!paused_ && game_left <= 0) {
            return;
        }
    }
}

void WatchBackend::watcher_key(const std::string& key) {
    if (key == " ") {
        paused_ = !paused_;
    } else if (key == "+") {
        speed_ = std::min(fastest, speed_ * 2);
    } else if (key == "-") {
        speed_ = std::max(slowest, speed_ / 2);
    } else if (key == std::string(1, keys::escape)) {
        ended_by_watcher_ = true;
        throw ProgramExit{0};
    }
}
