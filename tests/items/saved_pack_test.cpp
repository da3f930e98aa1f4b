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

TEST_F(SavedPack, StatesAndCountsNoGameGivesAreRefused) {
    const struct {
        const char* what;
        Pack pack;
    } cases[] = {
        {"state below -1", Pack{{{'!', -2}}}},
        {"state not whole", Pack{{{'!', 0.5f}}}},
        {"state past the deepest", Pack{{{'!', 40000}}}},
        {"a potion wielded", Pack{{{'!', 105}}}},
        {"two weapons wielded", Pack{{{'t', 105}, {'{', 105}}}},
        {"a weapon worn", Pack{{{'t', 205}}}},
        {"negative keys", Pack{{}, 0, 0, 0, 0, -1}},
        {"half a bomb", Pack{{}, 0.5f}},
        {"negative pack", Pack{{}, 0, 0, 0, 0, 0, -3}},
    };
    for (const auto& c : cases) {
        const auto run = play(c.pack, "");
        EXPECT_EQ(run.row(13), "Are you playing a saved game <y/n>:") << c.what << run.dump();
        EXPECT_TRUE(paused_with(run, "Loading game...\nAn item ")) << c.what << run.dump();
    }
    // What play reaches loads: the pack the cheat fills, a wielded weapon and worn pieces.
    const auto run = play(Pack{{{'t', 105}, {'m', 205}, {'w', 205}, {'!', 3}}, 10, 10, 10, 10, 10, 52}, "");
    EXPECT_EQ(run.row(23), counters_line(52, 10, 10, 10, 10, 10)) << run.dump();
}

TEST_F(SavedPack, ADataFileWithAStateOutOfRangeEndsTheProgram) {
    world.write_map("world1.map", walled_map());
    world.write_data({{'t', 205}}, {});
    const auto run = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen_text.find("OMBRAK.DAT: An item state is out of range"), std::string::npos) << run.dump();
}
