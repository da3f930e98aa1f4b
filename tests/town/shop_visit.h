#pragma once
// A saved game that stands the player one step left of a shop door on a
// small walled map, with the purse and pack a test chooses; the shops'
// pictures beside it.

#include <map>
#include <string>
#include <vector>

#include "tests/support/fixture_world.h"
#include "tests/support/run_reading.h"
#include "tests/support/scenario.h"

struct Purse {
    int gold = 50;
    int bank_balance = 0;
    float hits = 55, max_hits = 55;
    std::map<char, float> states{};  // every other symbol has state 1
    float bombs = 0, pretzels = 0, scrolls = 0, candles = 0, keys = 0, item_count = 0;
    float damage = 1, armor = 0;
};

struct ShopVisit {
    FixtureWorld world;
    std::vector<std::string> rows = walled_map();
    int row = 11, column = 21;  // the door is at column 22

    explicit ShopVisit(char door = 'n');
    void save(const Purse& purse) const;
    // Loads the saved game, steps onto the door and plays the keys.
    ScenarioResult visit(const Purse& purse, const std::string& keys) const;
    // The same with the theme players run: the themes started, in order.
    std::string themes_of_visit(const Purse& purse, const std::string& keys) const;
    // Line n (from 1) of Hero.osv, without its line end.
    std::string saved_line(int n) const;
};

// Lines of the saved game.
inline constexpr int saved_gold_line = 123;
inline constexpr int saved_balance_line = 124;
inline constexpr int saved_armor_line = 125;
inline constexpr int saved_bombs_line = 130;
inline constexpr int saved_scrolls_line = 132;
inline constexpr int saved_candles_line = 133;
inline constexpr int saved_keys_line = 134;
inline constexpr int saved_item_count_line = 136;
inline int saved_state_line(char symbol) { return static_cast<unsigned char>(symbol) - 32; }

int pause_count(const ScenarioResult& run);
// The whole screen text of pause i.
const std::string& pause_screen(const ScenarioResult& run, int i);
