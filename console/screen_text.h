#pragma once
// The screen as plain text: 25 lines of Unicode, trailing blanks removed.
// Blank glyphs, empty cells, text in colour 0 and cells covered by pixels
// are blanks.

#include <string>

#include "console/screen.h"

std::string screen_as_text(const Screen& screen);
// Whether a cell shows a glyph, not a blank.
bool cell_shows_glyph(const Cell& cell);
// One row of it, 1-based, without its line end.
std::string screen_row_text(const Screen& screen, int row);
