/*
 * Draws the command menu over the bottom text row of a copy of the screen, leaving the caller's
 * screen as it was. It picks two palette indices, builds the row's text while noting the span of
 * the chosen command, shifts the text if the choice would not fit, and writes the glyphs pixel by
 * pixel.
 */
#include "frontends/window/controller_menu.h"

#include <string>

#include "console/font8x8.h"
#include "frontends/window/controller_input.h"

namespace {

int brightness(const Rgb6& colour) { return colour.red + colour.green + colour.blue; }

}  // namespace

Screen with_controller_menu(const Screen& screen, std::size_t choice) {
    Screen shown = screen;
    // The palette's brightest and darkest colours, whatever the mode has made of it.
    std::uint8_t light = 0;
    std::uint8_t dark = 0;
    for (std::size_t i = 1; i < shown.palette.size(); ++i) {
        if (brightness(shown.palette[i]) > brightness(shown.palette[light])) {
            light = static_cast<std::uint8_t>(i);
        }
        if (brightness(shown.palette[i]) < brightness(shown.palette[dark])) {
            dark = static_cast<std::uint8_t>(i);
        }
    }
    std::string line;
    std::size_t chosen_from = 0;
    std::size_t chosen_to = 0;
    for (std::size_t i = 0; i < controller_commands.size(); ++i) {
        const std::size_t from = line.size();
        // The spaces belong to the span, so the inverse block reaches one cell past the name on
        // both sides: "get" takes 0 to 5, "drop" 5 to 11.
        line.append(" ").append(controller_commands[i].name).append(" ");
        if (i == choice) {
            chosen_from = from;
            chosen_to = line.size();
        }
    }
    // Too long for the row (the picture mode's 40 columns): from a place that shows the choice.
    const auto columns = static_cast<std::size_t>(shown.width / cell_size);
    // Shifts only as far as the choice needs: "wield" ends at 46, so 40 columns start at 6.
    const std::size_t start = chosen_to > columns ? chosen_to - columns : 0;
    const int top = shown.height - cell_size;
    for (std::size_t column = 0; column < columns; ++column) {
        const std::size_t at = start + column;
        const char code = at < line.size() ? line[at] : ' ';
        const bool inverse = at >= chosen_from && at < chosen_to;
        const auto& glyph = font8x8[static_cast<unsigned char>(code)];
        for (int y = 0; y < cell_size; ++y) {
            for (int x = 0; x < cell_size; ++x) {
                const bool ink = (glyph[static_cast<std::size_t>(y)] & (0x80U >> x)) != 0;
                const auto pixel = static_cast<std::size_t>((top + y) * shown.width + static_cast<int>(column) * cell_size + x);
                // The glyph's high bit is its left pixel; inverse swaps ink and ground.
                shown.pixels[pixel] = ink != inverse ? light : dark;
            }
        }
    }
    return shown;
}
