/*
 * Asks the X server directly for the window's size, and gives nothing if SDL runs on another
 * system or a query fails.
 */
#include "frontends/window/real_window_size.h"

#include <SDL_syswm.h>

std::optional<PixelSize> real_window_size(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return std::nullopt;
    }
    return PixelSize{attributes.width, attributes.height};
}
