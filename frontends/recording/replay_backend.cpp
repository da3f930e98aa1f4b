/*
 * Gives a replayed game its time of day from the recording's clock, wrapped at 86400 seconds, and
 * writes its screens to the two files handed in.
 */
#include "frontends/recording/replay_backend.h"

#include <cmath>

#include "frontends/headless/screen_output.h"

double ReplayBackend::time_of_day() { return std::fmod(input_.clock(), 86400.0); }

void ReplayBackend::pause_started(const Screen& screen, int seconds) { write_pause_screen(trace_, screen, seconds); }

void ReplayBackend::finish(const Screen& screen) { write_last_screen(output_, screen); }
