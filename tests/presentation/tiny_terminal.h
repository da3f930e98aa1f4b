#pragma once
// Just enough of a terminal to replay what the terminal backend writes:
// cursor position, forward moves, 24-bit colours, clearing, no line wrap.
// Graphics (an APC or DCS string) take no cells and are counted.

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/frame.h"

class TinyTerminal {
public:
    TinyTerminal(int columns, int rows)
        : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

    // Fails the running test on anything it does not know.
    void play(const std::string& bytes);

    TermCell& cell(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    // A line's glyphs from column `from` on, blanks at the end removed.
    std::string line_text(int row, int from = 0, int to = -1) const;
    int graphics_seen() const { return graphics_; }

private:
    void control(const std::string& parameters, char final_byte);

    int columns_, rows_;
    int row_ = 0, column_ = 0;
    std::uint32_t fg_ = 0, bg_ = 0;
    int graphics_ = 0;
    std::vector<TermCell> cells_;
};
