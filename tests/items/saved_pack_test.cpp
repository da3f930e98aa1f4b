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

TEST_F(SavedPack, WieldedWornAndCountedComeBack) {
    Pack pack;
    pack.states = {{'t', 0}, {'v', 0}, {'#', 0}, {',', 0}, {'&', 0}};
    pack.keys = 2;
    pack.bombs = 3;
    pack.pretzels = 4;
    pack.item_count = 11;
    const auto saved = play(pack, "wtxWvS");
    ASSERT_TRUE(paused_with(saved, "Saving game...Done.")) << saved.dump();
    const auto loaded = run_scenario("yHero{enter}", world.folder());
    EXPECT_NE(loaded.row(22).find("Armor: 2 "), std::string::npos) << loaded.dump();
    EXPECT_EQ(loaded.row(23), counters_line(11, 0, 3, 0, 4, 2, 6));
    // The weapon is still in the hand: unwielding works, wielding another does not.
    const auto unwield = run_scenario("yHero{enter}w", world.folder());
    EXPECT_EQ(unwield.row(1), "t => label 116") << unwield.dump();
    EXPECT_EQ(unwield.row(2), "Wield/Unwield what? (use exact symbol):");
}
