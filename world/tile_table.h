#pragma once
// How each map character looks on screen, and which characters stop a step.

#include <optional>
#include <string_view>

struct TileLook {
    unsigned char glyph;  // code-page-437 code
    int colour;           // MapMode colour 0-15
    bool dark;            // darkened when no candle burns deep down
};

// The map character that ends a screen line while a map is drawn.
inline constexpr char line_break_tile = 'q';

// The look of a map character; nothing for a character that draws nothing
// (and for the line break, which is no cell).
std::optional<TileLook> glyph_of(char map_char);

// Walls, water, the blocking marks and the locked door.
inline constexpr std::string_view blocking_set = "abcdefghkpr4589";

// Position in the blocking set counted from 1, 0 when not in it; the empty
// cell past a row's end counts as the first wall.
int block_position(std::string_view cell);
