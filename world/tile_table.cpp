/*
 * Expands a list of map characters into a 256-slot table at compile time, so finding a look takes
 * one array access. Blocking is decided separately, by searching a string of characters, and never
 * consults the looks. A new wall character therefore needs both a row here and a place in the
 * blocking set.
 */
#include "world/tile_table.h"

#include <array>

namespace {

struct TileEntry {
    char map_char;
    TileLook look;
};

// One row per map character; everything not listed draws nothing.
constexpr std::array tile_table{
    TileEntry{'a', {205, 7, true}},  TileEntry{'b', {201, 7, true}},  TileEntry{'c', {200, 7, true}},
    TileEntry{'d', {187, 7, true}},  TileEntry{'e', {188, 7, true}},  TileEntry{'f', {186, 7, true}},
    TileEntry{'g', {204, 7, true}},  TileEntry{'h', {185, 7, true}},  TileEntry{'k', {203, 7, true}},
    TileEntry{'p', {202, 7, true}},  TileEntry{'r', {206, 7, true}},  TileEntry{'0', {32, 0, false}},
    TileEntry{'.', {46, 6, true}},   TileEntry{'3', {46, 6, true}},   TileEntry{'M', {46, 6, true}},
    TileEntry{'4', {247, 9, false}}, TileEntry{'5', {42, 2, true}},   TileEntry{'8', {94, 8, true}},
    TileEntry{'7', {45, 11, true}},  TileEntry{'2', {34, 10, true}},  TileEntry{'9', {58, 5, true}},
    TileEntry{'6', {37, 14, true}},  TileEntry{'~', {246, 14, true}}, TileEntry{'z', {247, 14, true}},
    TileEntry{'x', {120, 12, true}}, TileEntry{'l', {1, 13, true}},   TileEntry{'n', {241, 13, true}},
    TileEntry{'-', {155, 12, true}}, TileEntry{'u', {167, 10, true}}, TileEntry{'y', {15, 11, true}},
    TileEntry{'<', {60, 15, true}},  TileEntry{'>', {62, 15, true}},  TileEntry{'?', {63, 15, true}},
    TileEntry{'#', {107, 14, true}}, TileEntry{'j', {44, 11, true}},  TileEntry{'!', {33, 4, true}},
    TileEntry{'$', {36, 13, true}},  TileEntry{'&', {38, 14, true}},  TileEntry{'(', {40, 15, true}},
    TileEntry{')', {41, 9, true}},   TileEntry{'+', {43, 3, true}},   TileEntry{'/', {47, 3, true}},
    TileEntry{';', {59, 12, true}},  TileEntry{'\\', {92, 13, true}}, TileEntry{'`', {96, 14, true}},
    TileEntry{'i', {105, 15, true}}, TileEntry{'m', {109, 6, true}},  TileEntry{'o', {111, 14, true}},
    TileEntry{'t', {116, 14, true}}, TileEntry{'v', {118, 6, true}},  TileEntry{'w', {119, 14, true}},
    TileEntry{'{', {123, 5, true}},  TileEntry{'s', {115, 7, true}},  TileEntry{'[', {91, 15, true}},
    TileEntry{']', {93, 15, true}},  TileEntry{'T', {84, 15, false}},
    // Water parted by 'Zen': a riverbed that looks like the grass; no map file holds it.
    TileEntry{'"', {34, 10, true}},
};

constexpr std::array<std::optional<TileLook>, 256> make_lookup() {
    std::array<std::optional<TileLook>, 256> lookup{};
    // Row order matters only for a character listed twice, where the later row would win. Slots
    // without a row stay empty, as for 'q', while '0' does have a look.
    for (const TileEntry& entry : tile_table) {
        // Plain char may be signed, so the cast keeps the index within 0 to 255: a char of -1
        // becomes 255.
        lookup[static_cast<unsigned char>(entry.map_char)] = entry.look;
    }
    return lookup;
}

constexpr auto tile_lookup = make_lookup();

}  // namespace

std::optional<TileLook> glyph_of(char map_char) {
    // The cast matches the one used to fill the table and keeps every char value in bounds.
    return tile_lookup[static_cast<unsigned char>(map_char)];
}

int block_position(std::string_view cell) {
    // Must come before front(), which is undefined on an empty view.
    if (cell.empty()) {
        return 1;
    }
    // Only the first character counts. 'a' is at index 0 and gives 1, '4' at index 11 gives 12, so
    // reordering the set changes the results.
    const auto at = blocking_set.find(cell.front());
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
