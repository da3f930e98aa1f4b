#pragma once
// X11's way of reporting a failed request ends the program; one harmless
// failure is let pass instead (see x11_errors.cpp).

// Takes X11's error reports from here on, for every connection of the
// program; does nothing a second time.
void pass_over_late_wakeups();
