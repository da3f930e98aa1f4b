#include "players/clock.h"

#include <ctime>

namespace players {

float clock_seconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    long hundredths = ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + now.tv_nsec / 10000000L;
    // Divided as a double and then narrowed, exactly as the game's own clock.
    return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

}  // namespace players
