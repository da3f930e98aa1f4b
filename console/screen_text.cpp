/*
 * Walks the cells row by row, turning each glyph into UTF-8 and each other cell into a blank.
 */
#include "console/screen_text.h"

#include "console/cp437.h"

bool cell_shows_glyph(const Cell& cell) {
    return cell.colour != 0 && cell.code != 0 && cell.code != 32 && cell.code != 255;
}

std::string screen_row_text(const Screen& screen, int row) {
    std::string line;
    // Counted in bytes, not columns, since one glyph may take several. The line is cut here after
    // its last glyph, so a row without glyphs comes out empty.
    std::size_t visible_end = 0;
    for (int column = 1; column <= screen.columns; ++column) {
        const Cell& cell = screen.cell(row, column);
        if (cell_shows_glyph(cell)) {
            line += utf8_of_cp437(cell.code);
            visible_end = line.size();
        } else {
            line.push_back(' ');
        }
    }
    line.resize(visible_end);
    return line;
}

std::string screen_as_text(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= text_rows; ++row) {
        text += screen_row_text(screen, row);
        text.push_back('\n');
    }
    return text;
}
