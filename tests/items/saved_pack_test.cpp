#include <gtest/gtest.h>

#include "tests/items/item_scene.h"

namespace {

struct SavedPack : ::testing::Test, ItemScene {};

}  // namespace

TEST_F(SavedPack, MapRowsComeBackExactlyAsWritten) {
    // Parted water in column 1 leaves a quote at the start; a row may hold a comma.
    put(rows, 3, 1, '"');
    put(rows, 4, 10, ',');
    put(rows, 5, 1, '"');
    put(rows, 5, 9, '"');
    put(rows, 5, 12, ',');
    const auto written = rows;
    save({});
    const auto run = run_scenario("yHero{enter}S", world.folder());
    ASSERT_TRUE(paused_with(run, "Saving game...Done.")) << run.dump();
    for (int r = 1; r <= 20; ++r) {
        EXPECT_EQ(saved_line(95 + r), written[static_cast<std::size_t>(r - 1)]) << "row " << r;
    }
    EXPECT_EQ(saved_line(117), " 11 ");  // the lines after the rows are where they were
}
