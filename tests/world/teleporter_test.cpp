/*
 * Puts a saved player on a teleporter tile, feeds keys to its question and looks for the "@" on
 * the final screen. The tests on a single map edit rows first and then call from, which writes
 * that grid out and runs the game. The test across two maps writes its own maps and saves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

struct Teleporters : ::testing::Test {
    FixtureWorld world;
    std::vector<std::string> rows = walled_map();

    // The grid goes into both the map file and the save, and both are rewritten on each call, so a
    // second run in one test does not continue the first.
    ScenarioResult from(const std::string& map, int row, int col, const std::string& keys) {
        world.write_map(map, rows);
        world.write_save("Hopper", {map, rows, row, col, 1});
        return run_scenario("yHopper{enter}" + keys, world.folder());
    }
};

}  // namespace

TEST_F(Teleporters, WithinAMapToTheLastEndOfTheOtherKind) {
    put(rows, 3, 5, '>');
    put(rows, 10, 40, '<');
    put(rows, 12, 7, '<');
    // Row 12 comes after row 10, so (12, 7) is the last "<" and (10, 40) is passed over.
    const auto there = from("world2.map", 3, 5, "y");
    EXPECT_EQ(there.code_at(12, 7), '@') << there.dump();
    // Landing on the other end asks again.
    EXPECT_EQ(there.row(21), "Use teleport? <y/n>:");
    // The second "y" answers the question asked on landing and leads back to the one ">" at (3,
    // 5).
    const auto back = from("world2.map", 3, 5, "yy");
    EXPECT_EQ(back.code_at(3, 5), '@') << back.dump();
    EXPECT_NE(back.code_at(12, 7), '@');
    const auto from_the_first = from("world2.map", 10, 40, "y");
    EXPECT_EQ(from_the_first.code_at(3, 5), '@') << from_the_first.dump();
}

TEST_F(Teleporters, EscapeCancelsWithoutEchoAndNEchoes) {
    put(rows, 3, 5, '>');
    put(rows, 12, 7, '<');
    // Neither "x" nor a capital "Y" counts as an answer; a "Y" taken as yes would put the player
    // on (12, 7).
    const auto escaped = from("world2.map", 3, 5, "xY{esc}");
    EXPECT_EQ(escaped.code_at(3, 5), '@') << escaped.dump();
    ASSERT_FALSE(escaped.pauses.empty());
    // The last pause is "Teleportation triggered..."; Escape makes none.
    EXPECT_NE(escaped.pauses.back().find("\nTeleportation triggered...\n"), std::string::npos) << escaped.pauses.back();
    // 62 is the character code of ">", the tile still under the player.
    EXPECT_EQ(escaped.row(21), "label 62");
    const auto refused = from("world2.map", 3, 5, "n");
    EXPECT_NE(refused.pauses.back().find("\nUse teleport? <y/n>:n\n"), std::string::npos) << refused.pauses.back();
    EXPECT_EQ(refused.code_at(3, 5), '@') << refused.dump();
}

TEST_F(Teleporters, AMapWithOneKindOnlyLeavesThePlayerWhereItIs) {
    put(rows, 3, 5, '>');
    // A second ">" rather than "<": a search that ignored the kind would move the player here.
    put(rows, 12, 7, '>');
    const auto run = from("world2.map", 3, 5, "y");
    EXPECT_EQ(run.code_at(3, 5), '@') << run.dump();
    // Not asked again: the turn ended.
    EXPECT_EQ(run.row(21), "label 62");
    EXPECT_EQ(run.status, 3);
}

TEST_F(Teleporters, TheMeadowsAndTheHighlandsLeadToEachOther) {
    auto meadows = walled_map();
    put(meadows, 5, 55, '>');
    put(meadows, 14, 36, 'T');
    auto highlands = walled_map();
    put(highlands, 7, 46, '<');
    put(highlands, 12, 42, 'T');
    world.write_map("world1.map", meadows);
    world.write_map("world4.map", highlands);
    world.write_save("Hopper", {"world1.map", meadows, 5, 55, 1});
    const auto up = run_scenario("yHopper{enter}y", world.folder());
    // Arrival is two columns right of the "T", 42 + 2 = 44 here and 36 + 2 = 38 on the way back,
    // so the "T" itself stays visible.
    EXPECT_EQ(up.code_at(12, 44), '@') << up.dump();
    EXPECT_EQ(up.code_at(12, 42), 'T');
    world.write_save("Hopper", {"world4.map", highlands, 7, 46, 1});
    const auto down = run_scenario("yHopper{enter}y", world.folder());
    EXPECT_EQ(down.code_at(14, 38), '@') << down.dump();
    EXPECT_EQ(down.code_at(14, 36), 'T');
}
