#include <gtest/gtest.h>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// Where the player stands after the keys, on a map with one cell changed.
struct Place {
    int row;
    int column;
};

Place place_after(FixtureWorld& world, std::vector<std::string> rows, const std::string& keys) {
    world.write_map("world1.map", rows);
    const auto run = run_scenario(new_game_keys + keys, world.folder());
    for (int row = 1; row <= 20; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (run.code_at(row, column) == '@') {
                return {row, column};
            }
        }
    }
    ADD_FAILURE() << run.dump();
    return {0, 0};
}

}  // namespace

TEST(Refusals, BlockingCellsStopEveryStep) {
    // The player starts at row 11, column 21.
    const struct {
        char cell;
        int row, column;
        const char* key;
    } cases[] = {
        {'a', 10, 21, "{up}"},   {'f', 12, 21, "{down}"}, {'4', 11, 22, "{right}"}, {'5', 11, 20, "{left}"},
        {'8', 10, 21, "{up}"},   {'9', 12, 21, "{down}"}, {'r', 11, 22, "{right}"}, {'k', 11, 20, "{left}"},
    };
    for (const auto& c : cases) {
        FixtureWorld world;
        auto rows = walled_map();
        put(rows, c.row, c.column, c.cell);
        const Place at = place_after(world, rows, c.key);
        EXPECT_EQ(at.row, 11) << c.cell << " " << c.key;
        EXPECT_EQ(at.column, 21) << c.cell << " " << c.key;
    }
}

TEST(Refusals, OpenCellsLetTheStepThrough) {
    FixtureWorld world;
    const Place at = place_after(world, walled_map(), "{up}{up}{right}{right}{right}{down}{left}");
    EXPECT_EQ(at.row, 10);
    EXPECT_EQ(at.column, 23);
}

TEST(Refusals, PastTheRowEndAndPastColumn64) {
    FixtureWorld world;
    auto rows = walled_map();
    rows[10] = std::string(21, '.');  // row 11 ends at the player (a "q" would be a cell)
    EXPECT_EQ(place_after(world, rows, "{right}").column, 21);

    // Floor beyond column 64 is still out of reach off world1 (world1's edge leads on).
    rows = walled_map();
    rows[10] = std::string(70, '.') + "q";
    world.write_map("world1.map", walled_map());
    world.write_save("Wide", {"world4.map", rows, 11, 60});
    const auto run = run_scenario("yWide{enter}" + repeat("{right}", 8), world.folder());
    EXPECT_EQ(run.code_at(11, 64), '@') << run.dump();
}

TEST(Refusals, StandingOnABlockingCharacterOnlyItsLikeIsOpen) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 11, 21, '5');
    put(rows, 11, 22, '.');
    put(rows, 10, 21, 'a');  // wall, position 1; "5" is position 13
    put(rows, 12, 21, '5');
    EXPECT_EQ(place_after(world, rows, "{right}").column, 21);  // floor refuses
    const Place down = place_after(world, rows, "{down}");      // "5" stops every step
    EXPECT_EQ(down.row, 11);
    put(rows, 11, 21, 'a');
    put(rows, 11, 22, 'a');
    EXPECT_EQ(place_after(world, rows, "{right}").column, 22);  // wall to wall
}

TEST(Refusals, LockedDoorsSpeakSidewaysOnly) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 11, 22, '9');
    put(rows, 10, 21, '9');
    world.write_map("world1.map", rows);
    const auto run = run_scenario(new_game_keys + "{right}{up}", world.folder());
    ASSERT_EQ(run.pauses.size(), 2u) << run.dump();  // the start-up pause and the door's
    EXPECT_NE(run.pauses[1].find("\nThe door is locked.\n"), std::string::npos) << run.pauses[1];
    EXPECT_EQ(run.code_at(11, 21), '@');
}

TEST(Refusals, RowTwentyStepsDownAreTestedOnlyAgainstWaterAndMarks) {
    // On world2 the grid row below row 20 is row 21: empty here, so the step
    // goes off the map onto the message line.
    FixtureWorld world;
    auto rows = walled_map();
    rows[19] = "f" + std::string(62, '.') + "fq";
    world.write_save("Edge", {"world2.map", rows, 20, 30});
    const auto run = run_scenario("yEdge{enter}{down}", world.folder());
    EXPECT_EQ(run.code_at(21, 30), '@') << run.dump();
}

TEST(Refusals, AfterTheCityRow21OfTheGridHoldsACityRow) {
    // Water in the city's row 21 stops a step down from row 20 of world2.
    FixtureWorld world;
    std::vector<std::string> city(58, "f" + std::string(78, '.') + "f");
    city[20] = std::string(80, '4');
    world.write_map("city.map", city);
    auto world1 = walled_map();
    for (int row = 9; row <= 20; ++row) {
        put(world1, row, 15, '.');
    }
    world.write_map("world1.map", world1);
    auto world2 = walled_map();
    for (int row = 1; row <= 20; ++row) {
        put(world2, row, 15, '.');
    }
    world.write_map("world2.map", world2);
    const std::string to_world2 =
        new_game_keys + "{up}{up}" + repeat("{left}", 7) + "{right}" + repeat("{down}", 12) + repeat("{down}", 19);
    const auto run = run_scenario(to_world2 + "{down}", world.folder());
    EXPECT_EQ(run.code_at(20, 15), '@') << run.dump();
}
