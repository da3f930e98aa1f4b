/*
 * Chooses the glyph and colour for redrawing one map cell. Characters whose look depends on depth
 * are settled first, then the blank, then the table, and whatever is left is drawn as itself.
 */
#include "world/cell_redraw.h"

#include <array>

namespace {

struct RedrawEntry {
    char map_char;
    char glyph;
    int colour;
};

// The map character and the drawn glyph often differ: 'j' is drawn as ',' in colour 11, and '2'
// looks just like '"', both in colour 10. The search stops at the first match, so a second entry
// for the same character would have no effect.
constexpr std::array redraw_table{
    RedrawEntry{'!', '!', 4},    RedrawEntry{'"', '"', 10},   RedrawEntry{'#', 'k', 14},
    RedrawEntry{'$', '$', 13},   RedrawEntry{'&', '&', 14},   RedrawEntry{'(', '(', 15},
    RedrawEntry{')', ')', 9},    RedrawEntry{'+', '+', 3},    RedrawEntry{'.', '.', 6},
    RedrawEntry{'/', '/', 3},    RedrawEntry{'2', '"', 10},   RedrawEntry{'6', '%', 14},
    RedrawEntry{'9', ':', 5},    RedrawEntry{';', ';', 12},   RedrawEntry{'<', '<', 15},
    RedrawEntry{'>', '>', 15},   RedrawEntry{'?', '?', 15},   RedrawEntry{'T', 'T', 15},
    RedrawEntry{'[', '[', 15},   RedrawEntry{']', ']', 15},   RedrawEntry{'\\', '\\', 13},
    RedrawEntry{'`', '`', 14},   RedrawEntry{'i', 'i', 15},   RedrawEntry{'o', 'o', 15},
    RedrawEntry{'j', ',', 11},   RedrawEntry{'m', 'm', 6},    RedrawEntry{'n', '\xF1', 13},
    RedrawEntry{'s', 's', 7},    RedrawEntry{'t', 't', 14},   RedrawEntry{'w', 'w', 14},
    RedrawEntry{'u', '\xA7', 10}, RedrawEntry{'v', 'v', 6},   RedrawEntry{'y', '\x0F', 11},
    RedrawEntry{'z', '\xF7', 14}, RedrawEntry{'{', '{', 5},   RedrawEntry{'~', '\xF6', 14},
};

}  // namespace

RedrawLook redraw_look(char map_char, float depth) {
    // These two share one look and need the depth, which the table has no column for: '-' in
    // colour 11 at depth 1, '\x9B' in colour 12 at any other.
    if (map_char == '-' || map_char == '7') {
        return depth == 1 ? RedrawLook{'-', 11} : RedrawLook{'\x9B', 12};
    }
    if (map_char == '0') {
        return {' ', std::nullopt};
    }
    for (const RedrawEntry& entry : redraw_table) {
        if (entry.map_char == map_char) {
            return {entry.glyph, entry.colour};
        }
    }
    // No colour is named here, so the caller must handle an empty one.
    return {map_char, std::nullopt};
}
