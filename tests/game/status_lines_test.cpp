// The two status lines below the map never wrap or scroll, however large
// the numbers grow: what does not fit is cut at column 80.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

TEST(StatusLines, NeverRunPastColumnEighty) {
    struct Case {
        const char* what;
        FixtureWorld::SavedPlace place;
        const char* counters;  // every counter and the pack, or nullptr
        std::string line1, line2;
    };
    const std::string counters_zero = "? for help  IC: 0  Cdl: 0  Bmb: 0  Scl: 0  Prz: 0  Kys: 0  Dm: 1";
    const Case cases[] = {
        {"experience at its ceiling",
         {.map_file = "level1.map", .rows = walled_map(), .row = 11, .column = 21, .depth = 2,
          .exp = 2147483647, .exp_next = 2147483647},
         nullptr, "Level: 1  Hits: 55 ( 55 ) Gold: 50  Armor: 0  Exp: 2147483647 / 2147483647", counters_zero},
        {"a line of exactly 80 columns",
         {.map_file = "level1.map", .rows = walled_map(), .row = 11, .column = 21, .depth = 2,
          .char_level = 1000000000, .exp = 2147483647, .exp_next = 2147483647},
         nullptr, "Level: 1E+09  Hits: 55 ( 55 ) Gold: 50  Armor: 0  Exp: 2147483647 / 2147483647", counters_zero},
        {"a number cut at column 80",
         {.map_file = "level1.map", .rows = walled_map(), .row = 11, .column = 21, .depth = 2,
          .char_level = 1234567890, .exp = 2147483647, .exp_next = 2147483647},
         nullptr, "Level: 1.234568E+09  Hits: 55 ( 55 ) Gold: 50  Armor: 0  Exp: 2147483647 / 21474", counters_zero},
        {"counters of the largest whole floats",
         {.map_file = "level1.map", .rows = walled_map(), .row = 11, .column = 21, .depth = 2},
         " 16777215 ", "Level: 1  Hits: 55 ( 55 ) Gold: 50  Armor: 0  Exp: 0 / 5",
         "? for help  IC: 1.677722E+07  Cdl: 1.677722E+07  Bmb: 1.677722E+07  Scl: 1.67772"},
    };
    for (const auto& c : cases) {
        FixtureWorld world;
        world.write_save("Big", c.place);
        if (c.counters != nullptr) {
            // Bombs to keys, and the pack.
            for (int line : {130, 131, 132, 133, 134, 136}) {
                world.set_saved_line("Big", line, c.counters);
            }
        }
        const auto run = run_scenario("yBig{enter}", world.folder());
        ASSERT_EQ(run.status, 3) << c.what << run.dump();
        EXPECT_EQ(run.row(22), c.line1) << c.what << run.dump();
        EXPECT_EQ(run.row(23), c.line2) << c.what << run.dump();
        EXPECT_EQ(run.row(24), "") << c.what << run.dump();
        // Nothing scrolled: the map's top wall is still on row 1, the player in place.
        EXPECT_EQ(run.row(1).rfind("╔", 0), 0u) << c.what << run.dump();
        EXPECT_EQ(run.code_at(11, 21), '@') << c.what << run.dump();
        // The list screens show line 1 alone, cut the same way.
        const auto list = run_scenario("yBig{enter}i", world.folder());
        EXPECT_EQ(list.row(22), c.line1) << c.what << list.dump();
        EXPECT_EQ(list.row(23), "") << c.what << list.dump();
    }
}
