#pragma once
// The backend a player gets: a window when a display is there, else the
// terminal, or the one asked for.

#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "frontends/terminal/terminal_graphics.h"

enum class BackendChoice { automatic, window, terminal };

// Nothing, with the reason in why_not, when the chosen way cannot be had.
// With start_clock the time of day starts there instead of at the real time;
// full_screen starts a window full screen; graphics is how a terminal draws pictures.
std::unique_ptr<Backend> open_play_backend(BackendChoice choice, std::optional<double> start_clock,
                                           std::string& why_not, bool full_screen = false,
                                           GraphicsChoice graphics = GraphicsChoice::automatic);
