/*
 * Counts seconds since construction on the steady clock, and gives a time of day from that count
 * or from local time.
 */
#include "frontends/play_clock.h"

#include <cmath>
#include <ctime>

PlayClock::PlayClock(std::optional<double> start_of_day) : start_of_day_(start_of_day) {}

double PlayClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

double PlayClock::time_of_day() const {
    if (start_of_day_) {
        // Wraps at midnight: a start of 86390 plus 20 seconds gives 10.
        return std::fmod(*start_of_day_ + now(), 86400.0);
    }
    timespec real{};
    ::clock_gettime(CLOCK_REALTIME, &real);
    std::tm local{};
    ::localtime_r(&real.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(real.tv_nsec) / 1e9;
}
