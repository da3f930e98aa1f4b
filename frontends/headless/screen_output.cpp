/*
 * Renders a screen as text and writes it to an open file, which stays open for its caller.
 */
#include "frontends/headless/screen_output.h"

#include <string>

#include "console/screen_text.h"

void write_pause_screen(std::FILE* trace, const Screen& screen, int seconds) {
    if (trace != nullptr) {
        const std::string text = screen_as_text(screen);
        // The screen text ends with a line end, so the marker starts a line of its own. Flushing
        // at each pause keeps the trace current while play goes on.
        std::fprintf(trace, "%s=== pause %d\n", text.c_str(), seconds);
        std::fflush(trace);
    }
}

void write_last_screen(std::FILE* output, const Screen& screen) {
    const std::string text = screen_as_text(screen);
    std::fwrite(text.data(), 1, text.size(), output);
    std::fflush(output);
}
