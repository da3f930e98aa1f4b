#include <gtest/gtest.h>

#include "tests/support/fixture_world.h"
#include "tests/support/run_reading.h"
#include "tests/support/scenario.h"

namespace {

// 58 rows of 80 columns; row n carries a "T" in column n + 1 so the view can be read.
std::vector<std::string> city_rows() {
    std::vector<std::string> rows;
    for (int row = 1; row <= 58; ++row) {
        std::string text = "f" + std::string(78, '.') + "f";
        text[static_cast<std::size_t>(row)] = 'T';
        rows.push_back(text);
    }
    rows[57] = std::string(80, 'a');
    return rows;
}

// Which map row the first screen row shows.
int view_top_of(const ScenarioResult& run) {
    for (int column = 2; column <= 59; ++column) {
        if (run.code_at(1, column) == 'T') {
            return column - 1;
        }
    }
    return 0;
}

struct City : ::testing::Test {
    FixtureWorld world;
    void SetUp() override {
        world.write_map("city.map", city_rows());
        world.write_map("world1.map", walled_map());
    }
    // From the start to the gate at row 9, column 15, and in.
    const std::string to_the_gate = new_game_keys + "{up}{up}" + repeat("{left}", 7);
};

}  // namespace

TEST_F(City, InThroughTheGateAndOut) {
    const auto in = run_scenario(to_the_gate, world.folder());
    EXPECT_TRUE(paused_with(in, "\nYou enter into the city of Revavarizer.\n")) << in.dump();
    EXPECT_EQ(in.code_at(9, 71), '@') << in.dump();
    EXPECT_EQ(view_top_of(in), 1);

    const auto out = run_scenario(to_the_gate + "{right}", world.folder());
    EXPECT_TRUE(paused_with(out, "\nYou exit the city of Revavarizer.\n"));
    EXPECT_EQ(out.code_at(9, 15), '@') << out.dump();

    // Right of column 70 is the gate's row only.
    const auto wall = run_scenario(to_the_gate + "{down}{right}", world.folder());
    EXPECT_EQ(wall.code_at(10, 71), '@') << wall.dump();
}

TEST_F(City, TheViewScrollsBelowRow13AndBackUp) {
    const auto down = run_scenario(to_the_gate + repeat("{down}", 8), world.folder());
    EXPECT_EQ(down.code_at(14, 71), '@') << down.dump();
    EXPECT_EQ(view_top_of(down), 4);
    const auto up = run_scenario(to_the_gate + repeat("{down}", 8) + "{up}{up}", world.folder());
    EXPECT_EQ(up.code_at(14, 71), '@') << up.dump();
    EXPECT_EQ(view_top_of(up), 2);
}

TEST_F(City, StepsBelowRow20TurnThePage) {
    // A scrolled city view cannot be walked to row 20; a saved place can hold it.
    auto rows = city_rows();
    rows.resize(20);
    rows[19] = "f" + std::string(78, '.') + "f";
    world.write_save("Pager", {"city.map", rows, 20, 40, 0});
    const auto run = run_scenario("yPager{enter}{down}", world.folder());
    EXPECT_EQ(run.code_at(1, 40), '@') << run.dump();
}
