#pragma once
// The size a window really has on the display, which SDL's own idea of it
// may not be: with no window manager to grant full screen, SDL takes the
// screen's size for the window's while the window keeps its own.

#include <SDL.h>

#include <optional>

#include "frontends/window/window_geometry.h"

// Nothing where the display cannot say (not X11, or the window is gone).
std::optional<PixelSize> real_window_size(SDL_Window* window);
