#pragma once
// A walk through the pauses a player meets most, shared by the live tests of
// every frontend: a key pressed while a message stands ends the pause and
// must then act, here by moving the player.

#include <string>
#include <vector>

#include "console/screen.h"
#include "tests/support/fixture_world.h"

struct PausedStep {
    const char* name;
    std::string walk;     // keys before, each played until the game waits again
    std::string trigger;  // keys whose answer stands for a pause
    std::string message;  // shown while the pause lasts
    std::string arrow;    // pressed during the pause
};

// In a small city: a key picked up, dropped again, an unknown command, the
// doctor turned down and the gate out to the meadows.
const std::vector<PausedStep>& paused_steps();

// The city, the meadows, the doctor's picture and a saved game the walk
// starts from.
void write_pause_world(const FixtureWorld& world);
inline const std::string load_walker = "yWalker{enter}";

// One key-script key after another: "{right}" or a character.
std::vector<std::string> script_keys(const std::string& script);

struct HeadlessPlay {
    Screen last;         // when the keys have run out
    Screen last_paused;  // as the last pause began
};
HeadlessPlay play_headless(const FixtureWorld& world, const std::string& keys);
