/*
 * Plays single commands in a new game or a saved one and reads their effect from the final screen
 * and from the screens kept at each pause. The fixture writes the first map before each test, and
 * its play() puts the keys that start a game in front of the test's own. Pause 0 belongs to the
 * start-up, so a command's messages begin at pause 1. A run has status 0 when the player quits and
 * 3 when the keys end with the game still going.
 */
#include <gtest/gtest.h>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

struct Commands : ::testing::Test {
    FixtureWorld world;
    void SetUp() override { world.write_map("world1.map", walled_map()); }
    ScenarioResult play(const std::string& keys) const { return run_scenario(new_game_keys + keys, world.folder()); }
};

// The screen at the pause after the start-up's one.
const std::string& pause_screen(const ScenarioResult& run, std::size_t n) { return run.pauses.at(n); }

}  // namespace

TEST_F(Commands, IllegalCommandsAndHelp) {
    const auto run = play("sh");
    // Start-up, "s" and "h" pause once each; the assertion stops the test before at() could throw
    // on a missing pause.
    ASSERT_EQ(run.pauses.size(), 3u) << run.dump();
    const std::string& illegal = pause_screen(run, 1);
    EXPECT_NE(illegal.find("\nIllegal command.\n"), std::string::npos) << illegal;
    EXPECT_NE(illegal.find("=== pause 1"), std::string::npos);
    EXPECT_NE(pause_screen(run, 2).find("\nNo help for mortals...read the text file.\n"), std::string::npos);
    EXPECT_EQ(run.row(21), "");  // both were cleared again
}

TEST_F(Commands, QuitAsksFirst) {
    const auto yes = play("Qy");
    EXPECT_EQ(yes.status, 0);
    EXPECT_EQ(yes.row(21), "Bye...") << yes.dump();

    const auto no = play("xn");
    EXPECT_EQ(no.status, 3);
    EXPECT_EQ(no.row(21), "") << no.dump();

    // Another answer is echoed, then the key is an illegal command.
    const auto other = play("xk");
    ASSERT_GE(other.pauses.size(), 3u);
    EXPECT_NE(pause_screen(other, 1).find("\nAre you sure? <y/n>k\n"), std::string::npos) << pause_screen(other, 1);
    EXPECT_NE(pause_screen(other, 2).find("\nIllegal command.\n"), std::string::npos);
    EXPECT_EQ(other.status, 3);
}

// The sixth rest counts only once another key is read. Six dots therefore still show 50 hits,
// seven show 51, and thirteen, twice six and one more, show 52.
TEST_F(Commands, SixRestsHealOneHitAtTheNextKey) {
    world.write_save("Tired", {"world1.map", walled_map(), 11, 21, 1, 1, 20, 1, 50});
    const auto five = run_scenario("yTired{enter}" + repeat(".", 6), world.folder());
    EXPECT_NE(five.row(22).find("Hits: 50 ("), std::string::npos) << five.dump();
    const auto six = run_scenario("yTired{enter}" + repeat(".", 7), world.folder());
    EXPECT_NE(six.row(22).find("Hits: 51 ("), std::string::npos) << six.dump();
    const auto twelve = run_scenario("yTired{enter}" + repeat(".", 13), world.folder());
    EXPECT_NE(twelve.row(22).find("Hits: 52 ("), std::string::npos) << twelve.dump();
}

// One cheat raises the item count by 26, one more than the five kinds of five units shown beside
// it; a second doubles all of them.
TEST_F(Commands, TheCheatAddsFiveOfEachAndMarksTheKindsCarried) {
    const auto once = play("!");
    EXPECT_EQ(once.row(23), "? for help  IC: 26  Cdl: 5  Bmb: 5  Scl: 5  Prz: 5  Kys: 5  Dm: 1") << once.dump();
    EXPECT_NE(pause_screen(once, 1).find("\nI CHEAT, THEREFORE I AM!\n"), std::string::npos);
    const auto twice = play("!!");
    EXPECT_EQ(twice.row(23), "? for help  IC: 52  Cdl: 10  Bmb: 10  Scl: 10  Prz: 10  Kys: 10  Dm: 1");
}

TEST_F(Commands, LabelsShowInYellowForPunctuationAndLowerCase) {
    // "." and "3" are given labels too, so their empty rows below show that the kind of character
    // hides the label, not a missing text.
    world.write_data({}, {{'#', "A key"}, {'.', "Floor"}, {'3', "Three"}, {'v', "A small vial"}});
    const struct {
        char cell;
        const char* shown;
    } cases[] = {{'#', "A key"}, {'v', "A small vial"}, {'.', ""}, {'3', ""}, {'T', ""}};
    for (const auto& c : cases) {
        auto rows = walled_map();
        // Row 11, column 21 is where a new game puts the player, so the cell under test is
        // underfoot from the first wait.
        put(rows, 11, 21, c.cell);
        world.write_map("world1.map", rows);
        const auto run = play("");
        EXPECT_EQ(run.row(21), c.shown) << c.cell;
        // An empty row has no text whose colour could be checked.
        if (*c.shown != '\0') {
            EXPECT_EQ(run.colour_at(21, 1), 14);
        }
    }
}
