#pragma once
// A saved game with a chosen pack, loaded into a small walled level, and the
// helpers the item tests read the screens with.

#include <map>
#include <string>
#include <vector>

#include "tests/support/fixture_world.h"
#include "tests/support/run_reading.h"
#include "tests/support/scenario.h"

struct Pack {
    std::map<char, float> states;  // every other symbol has state 1
    float bombs = 0, pretzels = 0, scrolls = 0, candles = 0, keys = 0, item_count = 0;
    int gold = 50;
    float damage = 1, armor = 0, hits = 55;
};

struct ItemScene {
    FixtureWorld world;
    std::vector<std::string> rows = walled_map();
    std::string map_file = "level1.map";
    int depth = 2;
    int row = 11, column = 21;

    // Writes the level (as its map file and in the saved game) and the game.
    void save(const Pack& pack) const;
    // Loads the saved game, then plays the keys.
    ScenarioResult play(const Pack& pack, const std::string& keys, double clock = 43200) const;
    // Line n (from 1) of the saved game, without its line end.
    std::string saved_line(int n) const;
};

// Status line 2 with these counters and the damage.
std::string counters_line(int items, int candles, int bombs, int scrolls, int pretzels, int keys, int damage = 1);
