#pragma once
// Time for real play: a steady clock for waits and the time of day for the
// game's random seeds, which may start at a chosen second (--clock).

#include <chrono>
#include <optional>

class PlayClock {
public:
    explicit PlayClock(std::optional<double> start_of_day);

    double now() const;
    double time_of_day() const;

private:
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::optional<double> start_of_day_;
};
