#include "frontends/terminal/frame.h"

#include "console/cp437.h"
#include "frontends/rgb.h"

namespace {

bool cell_has_text(const Cell& cell) { return cell.code != 0 || cell.colour != 0; }

bool cell_has_pixels(const Screen& screen, int row, int column) {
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

}  // namespace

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

Frame frame_of_screen(const Screen& screen, const Frame* picture) {
    Frame frame;
    const int span = frame_columns / screen.columns;  // terminal columns per text cell
    const std::uint32_t background = rgb_of(screen.palette[0]);
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= screen.columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            const int first = (column - 1) * span;
            if (cell_has_text(cell)) {
                const char32_t glyph = unicode_of_cp437(cell.code);
                const bool visible = glyph != U' ' && cell.colour != 0;
                frame.at(row - 1, first) =
                    visible ? TermCell{glyph, rgb_of(screen.palette[cell.colour]), background} : blank_cell(background);
                for (int extra = 1; extra < span; ++extra) {
                    frame.at(row - 1, first + extra) = blank_cell(background);
                }
                continue;
            }
            const bool drawn = picture != nullptr && cell_has_pixels(screen, row, column);
            for (int part = 0; part < span; ++part) {
                frame.at(row - 1, first + part) = drawn ? picture->at(row - 1, first + part) : blank_cell(background);
            }
        }
    }
    return frame;
}
