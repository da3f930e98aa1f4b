#pragma once
// How headless play writes screens out: each pause's screen to the trace,
// the last screen at the end.

#include <cstdio>

#include "console/screen.h"

// trace may be null.
void write_pause_screen(std::FILE* trace, const Screen& screen, int seconds);
void write_last_screen(std::FILE* output, const Screen& screen);
