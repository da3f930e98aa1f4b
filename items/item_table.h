#pragma once
// What the items are: the state numbers, the counted kinds with their limits,
// the weapons and the wearable pieces. Data only, shared with the world
// checker.

#include <array>
#include <string_view>

// A symbol's state. Only the first three mean the player holds it.
inline constexpr float STATE_CARRIED = 0;
inline constexpr float STATE_WIELDED = 105;
inline constexpr float STATE_WORN = 205;
inline constexpr float STATE_USED = -1;
inline constexpr float STATE_SOLD = 3;
inline constexpr float STATE_SPENT = 10;
inline constexpr float STATE_RETURN_READ = 20;
// A dropped single item takes the depth it was dropped at as its state.
inline constexpr float state_dropped_at(float depth) { return depth; }

inline constexpr bool is_held_state(float state) {
    return state == STATE_CARRIED || state == STATE_WIELDED || state == STATE_WORN;
}

inline constexpr int first_item_code = 33;
inline constexpr int last_item_code = 126;

// Units a pack holds; pick-ups stop there, gold is no unit.
inline constexpr int pack_limit = 21;

enum class Counter { pretzels, scrolls, candles, bombs, keys };

// A kind that comes in units: how it lies on a map, the symbol that names it,
// its counter and the count below which get takes one more.
struct CountedKind {
    char on_map;
    char symbol;
    Counter counter;
    int get_below;
};

// In the order get tests them.
inline constexpr std::array<CountedKind, 5> counted_kinds{{
    {'&', '&', Counter::pretzels, 6},
    {')', ')', Counter::scrolls, 4},
    {'i', 'i', Counter::candles, 9},
    {'j', ',', Counter::bombs, 6},
    {'#', '#', Counter::keys, 5},
}};

inline constexpr char potion = '!';
inline constexpr char key_kind = '#';
inline constexpr char gold_coins = '$';
inline constexpr char pretzel = '&';
inline constexpr char heal_scroll = ')';
inline constexpr char medi_pack = '+';
inline constexpr char bomb = ',';
inline constexpr char bomb_on_map = 'j';
inline constexpr char staff = '/';
inline constexpr char return_spell = ';';
inline constexpr char zazarad = '`';
inline constexpr char candle = 'i';

// The largest gold amount a pick-up finds lying on the map.
inline constexpr int most_gold_found = 150;

// Cells get never takes as a single item: pads, stairs, floor, parted water,
// healing cells, the shop doors and the gold (which it counts instead).
inline constexpr std::string_view never_taken = "<>6.-\"z[]$nuy";

// The character codes get looks at; any other cell has nothing to get.
inline constexpr bool get_looks_at(int code) { return (code >= 35 || code == 33) && code <= 125; }

// Whether get's general rule would take this character as a single item.
inline constexpr bool get_would_take(char c) {
    return get_looks_at(static_cast<unsigned char>(c)) && never_taken.find(c) == std::string_view::npos;
}

struct Weapon {
    char symbol;
    float damage;
};
inline constexpr std::array<Weapon, 4> weapons{{{'\\', 9}, {'(', 2}, {'{', 4}, {'t', 6}}};

struct Wearable {
    char symbol;
    float armour;
};
inline constexpr std::array<Wearable, 4> wearables{{{'m', 2}, {'o', 1}, {'v', 2}, {'w', 3}}};

inline constexpr const Weapon* weapon_of(char c) {
    for (const Weapon& w : weapons) {
        if (w.symbol == c) {
            return &w;
        }
    }
    return nullptr;
}

inline constexpr const Wearable* wearable_of(char c) {
    for (const Wearable& w : wearables) {
        if (w.symbol == c) {
            return &w;
        }
    }
    return nullptr;
}
