#pragma once
// Just enough of a terminal to replay what the terminal backend writes:
// cursor position, forward moves, 24-bit colours, clearing, no line wrap.
// Kitty graphics and modes take no cells; sixels hide the cells they cover
// (from the cursor, or from the corner with sixel scrolling off).

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/frame.h"

class TinyTerminal {
public:
    // cell_width, cell_height: a cell's pixels, for sixels.
    TinyTerminal(int columns, int rows, int cell_width = 8, int cell_height = 16)
        : columns_(columns), rows_(rows), cell_width_(cell_width), cell_height_(cell_height),
          cells_(static_cast<std::size_t>(columns * rows)) {}

    // Fails the running test on anything it does not know.
    void play(const std::string& bytes);

    TermCell& cell(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    // A line's glyphs from column `from` on, blanks at the end removed.
    std::string line_text(int row, int from = 0, int to = -1) const;

private:
    void control(const std::string& parameters, char final_byte);
    void cover_with_sixels(const std::string& sixels);

    int columns_, rows_;
    int cell_width_, cell_height_;
    bool sixels_from_corner_ = false;
    int row_ = 0, column_ = 0;
    std::uint32_t fg_ = 0, bg_ = 0;
    std::vector<TermCell> cells_;
};
