#pragma once
// What the terminal shows: a grid of characters with their colours, made from
// the console's screen. The map mode gives one terminal cell per text cell;
// the 40-column picture mode two, the glyph and a blank.

#include <cstdint>
#include <vector>

#include "console/screen.h"

inline constexpr int frame_columns = 80;
inline constexpr int frame_rows = text_rows;

struct TermCell {
    char32_t glyph = U' ';
    std::uint32_t fg = 0;  // 0xRRGGBB; 0 for a blank, whose foreground is never seen
    std::uint32_t bg = 0;
    bool operator==(const TermCell&) const = default;
};

struct Frame {
    int columns = frame_columns;
    int rows = frame_rows;
    std::vector<TermCell> cells = std::vector<TermCell>(frame_columns * frame_rows);

    TermCell& at(int row, int column) { return cells[static_cast<std::size_t>(row * columns + column)]; }
    const TermCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

inline TermCell blank_cell(std::uint32_t bg) { return TermCell{U' ', 0, bg}; }

// Whether any cell without text holds pixels other than colour 0, so the
// pixels have to be drawn with block characters.
bool has_pixels_outside_text(const Screen& screen);

// The frame of a screen. picture, when given, is the screen's pixels already
// drawn as block characters in a frame of the same size; its cells are used
// where pixels show outside text.
Frame frame_of_screen(const Screen& screen, const Frame* picture);
