#pragma once
// The pack as the item commands see it: states by symbol, the counters of the
// counted kinds, and the key prompt they share.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/game.h"
#include "items/item_table.h"

inline float& state_of(GameState& g, char symbol) { return g.symbol_state[static_cast<unsigned char>(symbol)]; }
inline float state_of(const GameState& g, char symbol) { return g.symbol_state[static_cast<unsigned char>(symbol)]; }
inline const std::string& label_of(const GameState& g, char symbol) {
    return g.symbol_label[static_cast<unsigned char>(symbol)];
}

inline bool is_item_code(int code) { return code >= first_item_code && code <= last_item_code; }

// In the pack and free to use: not wielded, not worn. Codes that no map cell
// holds are never items.
inline bool is_carried(const GameState& g, char symbol) {
    return is_item_code(static_cast<unsigned char>(symbol)) && state_of(g, symbol) == STATE_CARRIED;
}
inline bool is_held(const GameState& g, char symbol) {
    return is_item_code(static_cast<unsigned char>(symbol)) && is_held_state(state_of(g, symbol));
}

float& counter_of(GameState& g, Counter counter);
inline float counter_of(const GameState& g, Counter counter) { return counter_of(const_cast<GameState&>(g), counter); }
// The counted kind a symbol names, or none.
const CountedKind* counted_kind_of_symbol(char symbol);

// The purse stops at its ends rather than wrapping round.
inline std::int16_t purse_plus(std::int16_t gold, int coins) {
    return static_cast<std::int16_t>(std::clamp<int>(gold + coins, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

// Takes units away; no counter goes below 0.
void take_away(float& counter, float units = 1);

// Polls until a key that is neither empty nor Enter.
std::string read_key(Game& game);
// The code of a key's first character (0 for a two-character key, 0 to 255).
int key_code(const std::string& key);
// That code as a symbol when it is an item code, else '\0'.
char key_symbol(const std::string& key);
