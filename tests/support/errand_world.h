#pragma once
// A saved game for recordings: the player stands between the clerk's door
// (left) and a monster (right), under two mystery tiles, strong enough to
// win the fight, with gold for a bomb.

#include <filesystem>
#include <string>

#include "tests/support/fixture_world.h"

struct ErrandWorld {
    FixtureWorld world;
    ErrandWorld();
    // A saves folder of its own with the saved game "Hero" in it.
    void fill_saves(const std::filesystem::path& saves) const;
};

// Loads Hero, buys a bomb from the clerk, fights the monster to its end,
// saves, steps on a mystery tile and saves again; the keys as the key file
// writes them, each errand on its line.
extern const char* const errand_keys[];
extern const int errand_key_count;
