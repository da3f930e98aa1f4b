/*
 * Builds the city, the saved game and the key walk for the pause tests, and plays key scripts
 * without a window to get the screens a live frontend must match. The walk relies on the saved
 * position and on the order of its steps, since each starts where the one before left the player.
 * Every headless play starts the game afresh, so callers pass all keys typed so far.
 */
#include "tests/presentation/pause_walk.h"

#include <cstdio>

#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"

namespace {

constexpr int gate_row = 9;

// 58 rows of street inside a wall, the gate's row open at column 71.
std::vector<std::string> city_rows() {
    // 1 + 78 + 1 characters, the same 80 as the full wall rows.
    std::vector<std::string> rows(58, "f" + std::string(78, '.') + "f");
    rows.front() = rows.back() = std::string(80, 'a');
    put(rows, gate_row, 60, '#');
    put(rows, gate_row, 64, 'n');
    return rows;
}

// Each pause overwrites the screen kept from the one before, so only the latest remains after a
// run.
class PauseRecorder : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void pause_started(const Screen& screen, int seconds) override {
        last_paused = screen;
        HeadlessBackend::pause_started(screen, seconds);
    }
    Screen last_paused;
};

}  // namespace

// The first three arrows take the player from column 60 to 63, so the shop step's own {right}
// reaches the door at 64.
const std::vector<PausedStep>& paused_steps() {
    // The player starts on the key at row 9, column 60; the doctor's door is at 64.
    static const std::vector<PausedStep> steps = {
        {"a pick-up", "", "g", "You picked up label 35", "{right}"},
        {"a drop", "", "d#", "You dropped label 35", "{right}"},
        {"an unknown command", "", "s", "Illegal command.", "{right}"},
        {"leaving a shop", "{right}y", "r", "'Ok, come back when you have the cash!'", "{down}"},
        {"leaving the city", repeat("{right}", 7) + "{up}{right}", "{right}", "You exit the city of Revavarizer.",
         "{down}"},
    };
    return steps;
}

void write_pause_world(const FixtureWorld& world) {
    const auto city = city_rows();
    world.write_map("city.map", city);
    world.write_map("world1.map", walled_map());
    world.write("medi.spr", "0\r\n0\r\n2\r\n8\r\n1\r\n4\r\n");  // one pixel: enough for the scene
    world.write_save("Walker", {"city.map", {city.begin(), city.begin() + 20}, gate_row, 60, 0});
}

std::vector<std::string> script_keys(const std::string& script) {
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < script.size();) {
        // "n{up}" splits into lengths 1 and 4.
        const std::size_t length = script[at] == '{' ? script.find('}', at) - at + 1 : 1;
        keys.push_back(script.substr(at, length));
        at += length;
    }
    return keys;
}

HeadlessPlay play_headless(const FixtureWorld& world, const std::string& keys) {
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    PauseRecorder backend(parse_key_script(keys), 43200, nowhere, nullptr);
    HeadlessPlay play;
    run_game(backend, Folders{world.folder(), world.folder(), world.folder()}, &play.last);
    std::fclose(nowhere);
    // Stays a default Screen if the keys never led to a pause.
    play.last_paused = backend.last_paused;
    return play;
}
