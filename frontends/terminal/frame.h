#pragma once
// What the terminal shows: a grid of characters with their colours, made from
// the console's screen. The grid may be larger than the screen's text: each
// text cell then covers a block of terminal cells.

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

struct FrameSize {
    int columns = frame_columns;
    int rows = frame_rows;
    bool operator==(const FrameSize&) const = default;
};

struct Frame {
    Frame() : Frame(FrameSize{}) {}
    explicit Frame(FrameSize size)
        : columns(size.columns), rows(size.rows), cells(static_cast<std::size_t>(size.columns * size.rows)) {}

    int columns;
    int rows;
    std::vector<TermCell> cells;

    FrameSize size() const { return {columns, rows}; }
    TermCell& at(int row, int column) { return cells[static_cast<std::size_t>(row * columns + column)]; }
    const TermCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

inline TermCell blank_cell(std::uint32_t bg) { return TermCell{U' ', 0, bg}; }
// A cell under an image the terminal draws, left as it shows it; what was
// written there before becomes a blank of that background.
inline TermCell see_through_cell(std::uint32_t bg) { return TermCell{U'\0', 0, bg}; }
inline bool is_see_through(const TermCell& cell) { return cell.glyph == U'\0'; }

// Whether a cell holds text, a blank one included, rather than pixels.
bool cell_has_text(const Cell& cell);

// Whether any cell without text holds pixels other than colour 0, so the
// pixels have to be drawn with block characters.
bool has_pixels_outside_text(const Screen& screen);

// The frame of a screen, at least one terminal cell for each text cell.
// picture, when given, is the screen's pixels already drawn as block
// characters in a frame of the same size (or see-through cells over an
// image); its cells are used outside text.
// Each row's text reads as the screen's: from its first glyph to its last,
// one terminal cell a character with the blanks between as they are,
// starting where the first glyph's text cell begins, on the middle line of
// the row's block.
Frame frame_of_screen(const Screen& screen, const Frame* picture, FrameSize size = {});
