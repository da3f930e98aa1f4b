/*
 * Checks saving and loading through whole played scenarios: keys go in, and the screens, the exit
 * status and the files in a temporary world folder are examined. A saved game is 136 lines ended
 * by carriage return and line feed, and several tests write or alter such a file before loading
 * it. The refusals matter as much as the successes: a bad name, place or view must lead back to
 * the saved-game question, and a failed save must leave the running game untouched. Screen texts
 * that pass by are looked up among the recorded pauses.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

#include "tests/support/fixture_world.h"
#include "tests/support/read_file.h"
#include "tests/support/scenario.h"

namespace {

// The saved game's lines, each without its line end.
std::vector<std::string> lines_of_save(const std::string& bytes) {
    // getline removes only the line feed, so the last character dropped here is the carriage
    // return. An empty line stays empty, since its size minus one wraps round to the largest
    // count.
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line.substr(0, line.size() - 1));
    }
    return lines;
}

// The reverse of lines_of_save: lines that were not changed give back the same bytes.
std::string save_of_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// Searches all recorded pauses, because a message may be gone from the final screen.
bool any_pause_shows(const ScenarioResult& run, const std::string& text) {
    for (const auto& screen : run.pauses) {
        if (screen.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(SavedGame, SaveThenLoadGivesBackTheGame) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 5, 30, 'M');
    world.write_map("world1.map", rows);
    const auto saved = run_scenario(new_game_keys + "{right}{right}{down}!S", world.folder());
    const std::string file = read_file(world.folder() / "Tester.osv");
    ASSERT_FALSE(file.empty()) << saved.dump();
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        lines.push_back(line.substr(0, line.size() - 1));
    }
    // Stops the test here if the count is wrong, since the fixed indexes below would otherwise
    // read past the end.
    ASSERT_EQ(lines.size(), 136u);
    EXPECT_EQ(lines[0], " 1 ");                     // "!"
    // The index is a difference of character codes: '#' is 35 and '!' is 33, so the entry for '#'
    // is at index 2.
    EXPECT_EQ(lines[35 - 33], " 0 ");              // "#" carried by the cheat
    EXPECT_EQ(lines[94], "world1.map");
    // Map rows begin at index 95, so row 5 is at 95 + 4, and column 30 is at offset 29, where the
    // monster was put.
    EXPECT_EQ(lines[95 + 4].substr(29, 1), ".");   // the monster is not saved
    // The start is row 11, column 21; two steps right and one down lead to row 12, column 23.
    EXPECT_EQ(lines[116], " 12 ");                 // player_row
    EXPECT_EQ(lines[117], " 23 ");                 // player_col
    EXPECT_EQ(lines[122], " 50 ");                 // gold
    EXPECT_EQ(lines[127], " 55 ");                 // hits
    EXPECT_EQ(lines[133], " 5 ");                  // keys
    EXPECT_EQ(lines[135], " 26 ");                 // item_count

    // This run is handed nothing but the folder, so the position and the counts it shows have to
    // come from the file.
    const auto loaded = run_scenario("yTester{enter}", world.folder());
    EXPECT_EQ(loaded.code_at(12, 23), '@') << loaded.dump();
    EXPECT_EQ(loaded.row(23), "? for help  IC: 26  Cdl: 5  Bmb: 5  Scl: 5  Prz: 5  Kys: 5  Dm: 1");
    ASSERT_FALSE(loaded.pauses.empty());
    EXPECT_NE(loaded.pauses.back().find("Enter your character's name:Tester\nLoading game...Done."), std::string::npos)
        << loaded.pauses.back();
}

TEST(SavedGame, NamesThatAreNoFileOrHaveNoGameGoBackToTheQuestion) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    const auto missing = run_scenario("yNobody{enter}", world.folder());
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.row(13), "Are you playing a saved game <y/n>:");
    ASSERT_FALSE(missing.pauses.empty());
    EXPECT_NE(missing.pauses.back().find("Loading game...\nFile not found"), std::string::npos) << missing.pauses.back();

    // A name that would reach out of the folder is refused, and saving with it loses nothing.
    const auto escaping = run_scenario("n../../x{enter}S{right}", world.folder());
    EXPECT_EQ(escaping.status, 3);
    EXPECT_FALSE(std::filesystem::exists(world.folder() / "../../x.osv"));
    // The {right} after the refused save still moves the player from column 21 to 22, so the game
    // goes on.
    EXPECT_EQ(escaping.code_at(11, 22), '@') << escaping.dump();
    bool refused = false;
    for (const auto& screen : escaping.pauses) {
        refused = refused || screen.find("Bad file name") != std::string::npos;
    }
    EXPECT_TRUE(refused);
}

TEST(SavedGame, AFifoAtTheSaveIsNoSavedGameAndSavingReplacesIt) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    const auto save = world.folder() / "Tester.osv";
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a load
    // that simply opened this one would hang.
    ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    const auto loading = run_scenario("yTester{enter}", world.folder());
    EXPECT_EQ(loading.row(13), "Are you playing a saved game <y/n>:") << loading.dump();
    EXPECT_TRUE(any_pause_shows(loading, "Loading game...\nFile not found")) << loading.dump();

    const auto saving = run_scenario(new_game_keys + "S", world.folder());
    EXPECT_TRUE(any_pause_shows(saving, "Saving game...Done.")) << saving.dump();
    // symlink_status looks at the entry itself without following a link, so the FIFO must really
    // have been replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save)));
    EXPECT_EQ(lines_of_save(read_file(save)).size(), 136u);
}

// A name typed with letters beyond ASCII names its file in UTF-8, as the
// system shows names.
TEST(SavedGame, ANameBeyondAsciiNamesItsFileInUtf8) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    const auto saved = run_scenario("nRené{enter}S", world.folder());
    EXPECT_TRUE(any_pause_shows(saved, "Saving game...Done.")) << saved.dump();
    // C3 A9 is the UTF-8 form of é. Spelling out the bytes keeps the expected name independent of
    // how this source is encoded.
    EXPECT_TRUE(std::filesystem::exists(world.folder() / "Ren\xC3\xA9.osv"));
    const auto loaded = run_scenario("yRené{enter}", world.folder());
    EXPECT_TRUE(any_pause_shows(loaded, "Loading game...Done.")) << loaded.dump();

    // The win record is named the same way.
    world.write_data({{'`', 0}}, {});
    const auto won = run_scenario("nRené{enter}n", world.folder());
    EXPECT_EQ(won.status, 0) << won.dump();
    EXPECT_TRUE(std::filesystem::exists(world.folder() / "Ren\xC3\xA9.WON"));
}

// The start is row 11, column 21. Two steps up reach row 9, six left reach column 15, and the
// seventh left goes through the gate, so the S is pressed inside the city.
TEST(SavedGame, NoSavingInTheCity) {
    FixtureWorld world;
    std::vector<std::string> city(58, "f" + std::string(78, '.') + "f");
    world.write_map("city.map", city);
    auto rows = walled_map();
    world.write_map("world1.map", rows);
    // Walk from the start to the gate at row 9, column 15 and press left.
    const auto run = run_scenario(new_game_keys + "{up}{up}{left}{left}{left}{left}{left}{left}{left}S", world.folder());
    bool refused = false;
    for (const auto& screen : run.pauses) {
        refused = refused || screen.find("You cannot save in the city!") != std::string::npos;
    }
    EXPECT_TRUE(refused) << run.dump();
    EXPECT_FALSE(std::filesystem::exists(world.folder() / "Tester.osv"));
}

TEST(SavedGame, AMapAndDepthNoWayLeadsToAreRefused) {
    FixtureWorld world;
    const auto rows = walled_map();
    struct Place {
        const char* map;
        int depth;
        bool loads;
    };
    // A level map loads only at the depth its name carries: level9 at 9, but not at 1. The world
    // maps show depth 1 accepted and 0 refused. level09 is refused although its number fits the
    // depth, so the spelling of the name counts too.
    const Place places[] = {
        {"level2.map", 2, true},   {"level9.map", 9, true},    {"world4.map", 1, true},
        {"level3.map", 2, false},  {"level9.map", 1, false},   {"world2.map", 0, false},
        {"level09.map", 9, false}, {"nowhere.map", 1, false},  {"../world1.map", 1, false},
    };
    for (const Place& p : places) {
        // Each map is really written, the one with a path under its plain name, so a refusal
        // cannot come from a missing file.
        world.write_map(p.map == std::string("../world1.map") ? "world1.map" : p.map, rows);
        world.write_save("Digger", {p.map, rows, 11, 21, p.depth});
        const auto run = run_scenario("yDigger{enter}", world.folder());
        // The player must appear at the saved place exactly when the case is meant to load.
        EXPECT_EQ(run.code_at(11, 21) == '@', p.loads) << p.map << " " << p.depth << "\n" << run.dump();
        if (!p.loads) {
            EXPECT_EQ(run.row(13), "Are you playing a saved game <y/n>:") << p.map;
            ASSERT_FALSE(run.pauses.empty());
            EXPECT_NE(run.pauses.back().find("Loading game...\nNo way leads to the saved map at that depth"),
                      std::string::npos)
                << run.pauses.back();
        }
    }
}

// A file that reads cleanly but puts the player where no game can: refused
// with the message, back at the question, the file as it was.
TEST(SavedGame, ImpossiblePlacesAndViewsAreRefusedLikeBrokenFiles) {
    struct Case {
        int line;  // 117 row, 118 column, 119 view top, 120 view bottom
        const char* value;
        const char* message;
    };
    // Row and column are refused with one message, the two view lines with another. The values lie
    // on both sides of the allowed range, such as row 0 and row 21, and include a fraction and a
    // very large number.
    const Case cases[] = {
        {117, " 0 ", "Illegal function call"},    {117, " 21 ", "Illegal function call"},
        {117, " 25 ", "Illegal function call"},   {117, " 80 ", "Illegal function call"},
        {117, "-5 ", "Illegal function call"},    {117, " 1.5 ", "Illegal function call"},
        {118, " 0 ", "Illegal function call"},    {118, "-1 ", "Illegal function call"},
        {118, " 65 ", "Illegal function call"},   {118, " 81 ", "Illegal function call"},
        {118, " 1E+09 ", "Illegal function call"}, {119, "-1 ", "Subscript out of range"},
        {119, " 81 ", "Subscript out of range"},  {120, " 100 ", "Subscript out of range"},
        {120, " 0 ", "Subscript out of range"},   {120, " 21 ", "Subscript out of range"},
        {119, " 40 ", "Subscript out of range"},
    };
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    world.write_save("Tester", {"world1.map", walled_map(), 11, 22});
    // Each case starts from this valid save and spoils one place in it, so the refusal can be
    // traced to that value.
    const auto good = lines_of_save(read_file(world.folder() / "Tester.osv"));
    ASSERT_EQ(good.size(), 136u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": " + c.value);
        auto lines = good;
        // Cases number the lines from 1, the vector from 0.
        lines[static_cast<std::size_t>(c.line - 1)] = c.value;
        if (c.line == 119) {  // the view keeps its twenty rows, so only the top is wrong
            lines[119] = std::to_string(std::atoi(c.value) + 19);
        }
        const std::string bytes = save_of_lines(lines);
        world.write("Tester.osv", bytes);
        // Saving at once afterwards would show a bad state written back.
        const auto run = run_scenario("yTester{enter}S", world.folder());
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.row(13), "Are you playing a saved game <y/n>:") << run.dump();
        EXPECT_TRUE(any_pause_shows(run, "Loading game...\n" + std::string(c.message))) << run.dump();
        // Rules out both "Loading game...Done." and "Saving game...Done.", so the S after the
        // refusal saved nothing.
        EXPECT_FALSE(any_pause_shows(run, "Done.")) << run.dump();
        EXPECT_EQ(read_file(world.folder() / "Tester.osv"), bytes);
    }
}

TEST(SavedGame, AViewLeftScrolledByTheCityStillLoads) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    // The view covers rows 21 to 40, again twenty rows, but the player stands on row 9, outside
    // it. Such a view is accepted, unlike the one from 40 to 59 above.
    world.write_save("Tester", {"world1.map", walled_map(), 9, 15, 1, 21, 40});
    const auto run = run_scenario("yTester{enter}", world.folder());
    EXPECT_TRUE(any_pause_shows(run, "Loading game...Done.")) << run.dump();
    // Finding the player on screen row 9 shows that the map is not drawn from the saved top row
    // 21.
    EXPECT_EQ(run.code_at(9, 15), '@') << run.dump();
}

// A save that cannot be written leaves the game as it was: the monster beside
// the player is still there to fight.
TEST(SavedGame, ASaveThatFailsChangesNothing) {
    FixtureWorld world;
    auto rows = walled_map();
    // Column 22 is next to the start at column 21, so the {right} after the failed save walks into
    // the monster.
    put(rows, 11, 22, 'M');
    world.write_map("world1.map", rows);
    world.write("viking.spr", "0,0,2,16,1,1028");
    // The slash in the name a/b makes it unusable as a file name, which is what makes the save
    // fail.
    const auto run = run_scenario("na/b{enter}S{right}", world.folder());
    EXPECT_TRUE(any_pause_shows(run, "Bad file name")) << run.dump();
    // Picture mode is the sign that the fight began; had the failed save removed the monster, the
    // step would have been an ordinary move on the map.
    EXPECT_EQ(run.screen.mode, ScreenMode::PictureMode) << run.dump();
}
