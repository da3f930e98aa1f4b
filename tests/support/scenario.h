#pragma once
// Runs the game headless from a key script in a fixture world, in process.

#include <filesystem>
#include <string>
#include <vector>

#include "console/screen.h"
#include "game/game_state.h"

struct ScenarioResult {
    int status = 0;
    std::string screen_text;            // what standard output would get
    std::vector<std::string> rows;      // rows 1-25 of it (index 0 is row 1)
    std::vector<std::string> pauses;    // the screen at each pause, "=== pause N" included
    Screen screen;                      // the last screen with its colours

    const std::string& row(int n) const { return rows.at(static_cast<std::size_t>(n - 1)); }
    // The colour and the code-page-437 code of a cell of the last screen.
    int colour_at(int row, int column) const;
    char code_at(int row, int column) const;
    // The whole screen, for failure messages.
    std::string dump() const { return screen_text; }
};

// keys in the key-script syntax; the player folder is the world folder.
ScenarioResult run_scenario(const std::string& keys, const std::filesystem::path& world, double clock = 43200);

// The game's state at the moment the keys run out (or the program ends), for
// what the screen does not show. With run_programs the game runs the outside
// programs it finds in the world folder, as a real backend would.
GameState state_when_keys_run_out(const std::string& keys, const std::filesystem::path& world,
                                  bool run_programs = false, double clock = 43200);

// The keys that start a new game named "Tester".
inline const std::string new_game_keys = "nTester{enter}";
