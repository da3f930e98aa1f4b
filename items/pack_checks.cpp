#include "items/pack_checks.h"

#include <cmath>

#include "console/fatal_error.h"
#include "items/inventory.h"

namespace {

// Depths are levels of the dungeon; a dropped item records one.
constexpr float deepest_state = 32767;
// Past this a float no longer holds every whole number.
constexpr float largest_count = 16777216;

constexpr const char* bad_state = "An item state is out of range";
constexpr const char* bad_count = "An item count is out of range";

bool whole_within(float value, float low, float high) {
    return value == std::floor(value) && value >= low && value <= high;
}

}  // namespace

void check_item_states(const GameState& g) {
    int wielded = 0;
    for (int code = first_item_code; code <= last_item_code; ++code) {
        const char c = static_cast<char>(code);
        const float state = state_of(g, c);
        if (!whole_within(state, STATE_USED, deepest_state)) {
            raise_fatal(bad_state);
        }
        // Any code may be in the hand or worn (the first game let any carried
        // code be wielded), but only one at a time in the hand.
        if (state == STATE_WIELDED && ++wielded > 1) {
            raise_fatal(bad_state);
        }
    }
}

void check_item_counts(const GameState& g) {
    for (float count : {g.keys, g.candles, g.bombs, g.scrolls, g.pretzels, g.item_count}) {
        if (!whole_within(count, 0, largest_count)) {
            raise_fatal(bad_count);
        }
    }
}
