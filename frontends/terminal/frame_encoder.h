#pragma once
// The bytes that bring a terminal from one frame to the next: only changed
// cells, the shortest cursor moves, colours only when they change.

#include <cstdint>
#include <optional>
#include <string>

#include "frontends/terminal/frame.h"

enum class ColourDepth { truecolor, palette256, basic16 };

// Which colours the terminal shows, from $COLORTERM and $TERM.
ColourDepth colour_depth_from(const char* colorterm, const char* term);

// The SGR parameters of a colour, e.g. "38;2;170;85;0" or "91".
std::string colour_parameters(std::uint32_t rgb, bool background, ColourDepth depth);

// What the encoder knows of the terminal between frames.
struct TerminalPen {
    std::optional<std::uint32_t> fg, bg;
    std::optional<int> row, column;  // of the terminal's cursor, 0-based
};

class FrameEncoder {
public:
    FrameEncoder(ColourDepth depth, int terminal_columns) : depth_(depth), terminal_columns_(terminal_columns) {}

    // Clears the terminal to black and forgets what was shown; the frames
    // that follow are of this size, their top-left at the origin.
    std::string clear(int origin_row, int origin_column, FrameSize size = {});
    // The changes from what is shown to next; see-through cells are left alone.
    std::string update(const Frame& next);
    // An image was drawn from outside: the cursor has moved, and with
    // covered_cells the image lies over every cell, so all are sent again.
    void image_drawn(bool covered_cells);

private:
    void move_to(std::string& out, int row, int column, const Frame& next);
    void set_colours(std::string& out, const TermCell& cell);
    void put(std::string& out, const TermCell& cell);

    ColourDepth depth_;
    int terminal_columns_;
    int origin_row_ = 0;
    int origin_column_ = 0;
    Frame shown_;
    TerminalPen pen_;
};
