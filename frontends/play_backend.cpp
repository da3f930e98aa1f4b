/*
 * Tries a window first unless the terminal was asked for; a failed window leads on to the terminal
 * only under the automatic choice.
 */
#include "frontends/play_backend.h"

#include "frontends/terminal/terminal_backend.h"
#include "frontends/window/window_backend.h"

std::unique_ptr<Backend> open_play_backend(BackendChoice choice, std::optional<double> start_clock,
                                           std::string& why_not, bool full_screen, GraphicsChoice graphics) {
    if (choice != BackendChoice::terminal) {
        std::string window_trouble;
        if (auto window = WindowBackend::open(start_clock, window_trouble, full_screen)) {
            return window;
        }
        // An explicit wish for a window ends here with the window's own reason. Under the
        // automatic choice that reason is dropped, and why_not gets the terminal's trouble after a
        // fixed opening.
        if (choice == BackendChoice::window) {
            why_not = window_trouble;
            return nullptr;
        }
    }
    std::string terminal_trouble;
    auto session = TerminalSession::open(terminal_trouble);
    if (!session) {
        why_not = choice == BackendChoice::terminal
                      ? terminal_trouble
                      : "no display for a window and no terminal to play in: " + terminal_trouble;
        return nullptr;
    }
    return std::make_unique<TerminalBackend>(std::move(session), start_clock, graphics);
}
