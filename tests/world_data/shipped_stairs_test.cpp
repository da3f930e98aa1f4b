// Every stairs tile of the shipped world, taken in a headless game, lands
// where the world checker says it does.

#include <gtest/gtest.h>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"
#include "tools/world_check/stairs.h"
#include "tools/world_check/tiles.h"

TEST(ShippedStairs, EveryWayLandsWhereTheCheckerSays) {
    const WorldFiles files = read_world_folder(OMBRAK_WORLD_DIR);
    Report report;
    const World world = read_world(files, report);
    ASSERT_TRUE(report.clean());
    FixtureWorld copy;
    for (const auto& [name, bytes] : files) {
        copy.write(name, bytes);
    }
    int ways = 0;
    for (const auto& [name, map] : world.maps) {
        for (int row = 1; row <= map_rows; ++row) {
            for (int col = 1; col <= playable_columns; ++col) {
                if (!contains(stairs_tiles, map.at(row, col))) {
                    continue;
                }
                const StairsExit exit = stairs_way(world, map, row, col, true);
                ASSERT_EQ(exit.kind, WayKind::moves) << name << " " << row << "," << col;
                // A character above level 5, so the Fallen Halls open.
                copy.write_save("Walker", {name, map.rows, row, col, map.depth, 1, 20, 1, 55, 6});
                const GameState g = state_when_keys_run_out("yWalker{enter}y", copy.folder());
                const std::string from = name + " " + std::to_string(row) + "," + std::to_string(col);
                EXPECT_EQ(g.map_file, exit.to) << from;
                EXPECT_EQ(g.depth, static_cast<float>(depth_of(exit.to).value_or(-1))) << from;
                EXPECT_EQ(g.player_row, static_cast<float>(exit.row)) << from;
                EXPECT_EQ(g.player_col, static_cast<float>(exit.col)) << from;
                ++ways;
            }
        }
    }
    // The world's stairs: the mine, the crypts, the cliff, the halls, the tower and the numbered levels.
    EXPECT_GT(ways, 20);
}
