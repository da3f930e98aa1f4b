#pragma once
// How the cell the player leaves is drawn again: its own small table, which
// differs from the map's in places (the bank's door looks like a fence on
// the surface, for one).

#include <optional>
#include <string>

struct RedrawLook {
    char glyph;
    std::optional<int> colour;  // none: the colour in effect stays
};

RedrawLook redraw_look(char map_char, float depth);
