/*
 * Walks a new game's player over the edges of three open maps and checks which map is then shown
 * and where the player stands. Each map carries its own mark in the top left corner, which tells
 * them apart on the screen. The walks count on the start at row 11, column 21.
 */
#include <gtest/gtest.h>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// An open surface map, 64 columns of floor, with its name's mark in row 1.
std::vector<std::string> open_map(char mark) {
    // The "q" ends the row on the screen and is no cell, so column 64 is the last to stand on.
    std::vector<std::string> rows(20, std::string(64, '.') + "q");
    rows[0][0] = mark;
    return rows;
}

struct MapEdges : ::testing::Test {
    FixtureWorld world;
    void SetUp() override {
        world.write_map("world1.map", open_map('T'));
        world.write_map("world2.map", open_map('['));
        world.write_map("world3.map", open_map(']'));
    }
    ScenarioResult walk(const std::string& keys) const { return run_scenario(new_game_keys + keys, world.folder()); }
};

}  // namespace

// 43 steps reach column 64 and the 44th enters world3 at column 2.
TEST_F(MapEdges, EastOfWorld1IsWorld3AndBack) {
    const auto east = walk(repeat("{right}", 44));
    EXPECT_EQ(east.code_at(1, 1), ']') << east.dump();
    EXPECT_EQ(east.code_at(11, 2), '@');
    const auto back = walk(repeat("{right}", 44) + "{left}");
    EXPECT_EQ(back.code_at(1, 1), 'T') << back.dump();
    EXPECT_EQ(back.code_at(11, 64), '@');
}

// Nine steps reach row 20; the tenth crosses to row 1.
TEST_F(MapEdges, SouthOfWorld1IsWorld2AndNorthOfWorld2IsWorld1) {
    const auto south = walk(repeat("{down}", 10));
    EXPECT_EQ(south.code_at(1, 1), '[') << south.dump();
    EXPECT_EQ(south.code_at(1, 21), '@');
    const auto north = walk(repeat("{down}", 10) + "{up}");
    EXPECT_EQ(north.code_at(1, 1), 'T') << north.dump();
    EXPECT_EQ(north.code_at(20, 21), '@');
}

TEST_F(MapEdges, OtherEdgesRefuse) {
    // Up on row 1 and left on column 2 of world1; down on row 20 of world3.
    const auto up = walk(repeat("{up}", 12));
    // Ten steps reach row 1 and the last two change nothing.
    EXPECT_EQ(up.code_at(1, 21), '@') << up.dump();
    const auto left = walk(repeat("{left}", 25));
    EXPECT_EQ(left.code_at(11, 2), '@') << left.dump();
    const auto down = walk(repeat("{right}", 44) + repeat("{down}", 12));
    EXPECT_EQ(down.code_at(20, 2), '@') << down.dump();
}
