/*
 * Gives the item commands their access to the counters and their key reading. The counters are
 * handed out as references into GameState, so a change made through one is a change to the game.
 */
#include "items/inventory.h"

#include "console/keys.h"

// Keys leave the switch and use the last return, which gives the function a result on each path.
float& counter_of(GameState& g, Counter counter) {
    switch (counter) {
    case Counter::pretzels:
        return g.pretzels;
    case Counter::scrolls:
        return g.scrolls;
    case Counter::candles:
        return g.candles;
    case Counter::bombs:
        return g.bombs;
    case Counter::keys:
        break;
    }
    return g.keys;
}

// Searches by pack symbol, not by map character: "," finds the bombs, "j" finds nothing.
const CountedKind* counted_kind_of_symbol(char symbol) {
    for (const CountedKind& kind : counted_kinds) {
        if (kind.symbol == symbol) {
            return &kind;
        }
    }
    return nullptr;
}

void take_away(float& counter, float units) {
    counter -= units;
    if (counter < 0) {
        counter = 0;
    }
}

std::string read_key(Game& game) {
    std::string key;
    do {
        key = game.console.poll_key();
    } while (key.empty() || key == std::string(1, keys::enter));
    return key;
}

int key_code(const std::string& key) { return key.empty() ? 0 : static_cast<unsigned char>(key.front()); }

char key_symbol(const std::string& key) {
    const int code = key_code(key);
    return is_item_code(code) ? static_cast<char>(code) : '\0';
}
