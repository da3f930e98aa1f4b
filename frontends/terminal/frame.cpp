/*
 * Builds the terminal's frame from a console screen in two passes. The first fills every terminal
 * cell with either the picture or the background, by the text cell under its centre; the second
 * writes each row's characters over that, unstretched. Both passes use the same column and row
 * maps, so text starts inside the block its cell covers.
 */
#include "frontends/terminal/frame.h"

#include "console/cp437.h"
#include "console/screen_text.h"
#include "frontends/rgb.h"

namespace {

bool cell_has_pixels(const Screen& screen, int row, int column) {
    // Text cells count from 1 and pixels from 0, so row 1, column 1 starts at pixel 0, 0.
    const int x0 = (column - 1) * cell_size;
    const int y0 = (row - 1) * cell_size;
    for (int y = y0; y < y0 + cell_size; ++y) {
        for (int x = x0; x < x0 + cell_size; ++x) {
            if (screen.pixel(x, y) != 0) {
                return true;
            }
        }
    }
    return false;
}

// For each of parts terminal cells along a line, which of count text cells
// lies under its centre (0-based).
std::vector<int> text_cell_under(int parts, int count) {
    std::vector<int> under(static_cast<std::size_t>(parts));
    for (int i = 0; i < parts; ++i) {
        // Part i has its centre at (2i + 1) / (2 * parts) of the line; whole numbers avoid
        // rounding trouble. With 100 parts over 80 cells, parts 0 to 3 fall on cells 0, 1, 2 and
        // 2.
        under[static_cast<std::size_t>(i)] = (2 * i + 1) * count / (2 * parts);
    }
    return under;
}

// For each text cell, the first terminal cell over it; one more entry for the end.
std::vector<int> first_over(const std::vector<int>& under, int count) {
    std::vector<int> first(static_cast<std::size_t>(count + 1), static_cast<int>(under.size()));
    // Going backwards lets the lowest index be written last and win. For under = 0, 0, 1, 1 and
    // count 2 the result is 0, 2, 4, the last being the end entry.
    for (int i = static_cast<int>(under.size()) - 1; i >= 0; --i) {
        first[static_cast<std::size_t>(under[static_cast<std::size_t>(i)])] = i;
    }
    return first;
}

}  // namespace

// Code 0 with a colour set still counts as text, so such a cell hides the picture.
bool cell_has_text(const Cell& cell) { return cell.code != 0 || cell.colour != 0; }

bool has_pixels_outside_text(const Screen& screen) {
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= screen.columns; ++column) {
            if (!cell_has_text(screen.cell(row, column)) && cell_has_pixels(screen, row, column)) {
                return true;
            }
        }
    }
    return false;
}

Frame frame_of_screen(const Screen& screen, const Frame* picture, FrameSize size) {
    Frame frame(size);
    const std::vector<int> column_under = text_cell_under(size.columns, screen.columns);
    const std::vector<int> row_under = text_cell_under(size.rows, text_rows);
    const std::uint32_t background = rgb_of(screen.palette[0]);
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            const Cell& cell = screen.cell(row_under[static_cast<std::size_t>(row)] + 1,
                                           column_under[static_cast<std::size_t>(column)] + 1);
            // The picture is read at the frame's own row and column, so it must have the same
            // size.
            frame.at(row, column) =
                picture != nullptr && !cell_has_text(cell) ? picture->at(row, column) : blank_cell(background);
        }
    }
    const std::vector<int> first_column = first_over(column_under, screen.columns);
    const std::vector<int> first_row = first_over(row_under, text_rows);
    for (int row = 1; row <= text_rows; ++row) {
        // Zero can mark "no glyph yet" because columns count from 1.
        int first = 0;
        int last = 0;
        for (int column = 1; column <= screen.columns; ++column) {
            if (cell_shows_glyph(screen.cell(row, column))) {
                first = first == 0 ? column : first;
                last = column;
            }
        }
        if (first == 0) {
            continue;
        }
        // The middle line of the row's block, where the glyph's middle is.
        const auto index = static_cast<std::size_t>(row);
        const int line = (first_row[index - 1] + first_row[index] - 1) / 2;
        int at = first_column[static_cast<std::size_t>(first - 1)];
        // at moves one terminal cell per character however wide the blocks are. With 40 text
        // columns on 80, text from column 11 starts at terminal column 20 and runs on without
        // gaps.
        for (int column = first; column <= last && at < size.columns; ++column, ++at) {
            const Cell& cell = screen.cell(row, column);
            // Cells between the glyphs that show none become background blanks, even where the
            // first pass put picture.
            frame.at(line, at) = cell_shows_glyph(cell) ? TermCell{unicode_of_cp437(cell.code),
                                                                   rgb_of(screen.palette[cell.colour]), background}
                                                        : blank_cell(background);
        }
    }
    return frame;
}
