/*
 * Checks what quaffing, eating, using, opening doors and the word Zen do to the hits, the counters
 * and the map. Each test sets up a pack and, where needed, changes tiles beside the player, who
 * stands at row 11, column 21 unless moved, then plays a few keys. Results come from rows 22 and
 * 23 of the screen, from the recorded pauses, or through row_after(), which adds a save and reads
 * the map row back. The fixture's rows stay changed within a test, so some tests reset them with
 * walled_map().
 */
#include <gtest/gtest.h>

#include "tests/items/item_scene.h"

namespace {

struct UseItems : ::testing::Test, ItemScene {
    // The saved map row r after the keys and a save.
    std::string row_after(const Pack& pack, const std::string& keys, int r) {
        // S saves over the file that play() wrote, and saved_line() calls after this read that
        // save. Another play() in between would write the starting game again.
        const auto run = play(pack, keys + "S");
        EXPECT_TRUE(paused_with(run, "Saving game...Done.")) << run.dump();
        return saved_line(95 + r);
    }
};

std::string hits_of(const ScenarioResult& run) {
    // Cuts from Hits: to just before the bracket, so "Hits: 20 (" gives "Hits: 20 ". Without Hits:
    // in the row, find() gives npos and substr() throws.
    const auto at = run.row(22).find("Hits:");
    return run.row(22).substr(at, run.row(22).find('(') - at);
}

}  // namespace

TEST_F(UseItems, QuaffThePotion) {
    Pack pack;
    pack.states = {{'!', 0}};
    pack.item_count = 1;
    pack.hits = 20;
    for (const char* keys : {"qp", "q1", "q!"}) {
        const auto run = play(pack, keys);
        EXPECT_TRUE(paused_with(run, "\nYou drink the potion and feel strong!\n")) << keys << run.dump();
        EXPECT_EQ(hits_of(run), "Hits: 55 ");
        EXPECT_EQ(run.row(23), counters_line(0, 0, 0, 0, 0, 0));
    }
    auto run = play(pack, "q*");
    EXPECT_EQ(run.row(1), "1) Potion (red)") << run.dump();
    run = play(pack, "qpq*");
    EXPECT_EQ(run.row(1), "Alas, you don't have anything to Quaff...") << run.dump();
    run = play(pack, "qx");
    EXPECT_TRUE(paused_with(run, "\nNothing to Quaff!\n")) << run.dump();
    EXPECT_EQ(hits_of(run), "Hits: 20 ");
}

TEST_F(UseItems, EatingTheLastPretzelEndsTheKind) {
    Pack pack;
    pack.states = {{'&', 0}};
    pack.pretzels = 2;
    pack.item_count = 2;
    pack.hits = 20;
    auto run = play(pack, "e.");
    EXPECT_TRUE(paused_with(run, "\nYou eat the pretzel and feel better! (in a strange sorta way)\n"));
    // One pretzel gives 10 hits and lowers only its own counter, from 2 to 1; the item count is
    // still 2 after this first one.
    EXPECT_EQ(run.row(23), counters_line(2, 0, 0, 0, 1, 0)) << run.dump();
    EXPECT_EQ(hits_of(run), "Hits: 30 ");
    run = play(pack, "eei");
    EXPECT_EQ(run.row(1), "You are empty handed.") << run.dump();
    // The third e finds none, so hits stop at 20 + 10 + 10 = 40.
    run = play(pack, "eee.");
    EXPECT_TRUE(paused_with(run, "\nNothing to eat!\n"));
    EXPECT_EQ(hits_of(run), "Hits: 40 ");
}

TEST_F(UseItems, MediPackCandleAndPretzel) {
    Pack pack;
    pack.states = {{'+', 0}, {'i', 0}, {'&', 0}};
    pack.candles = 1;
    pack.pretzels = 1;
    pack.item_count = 4;
    pack.hits = 20;
    auto run = play(pack, "u+.");
    const int healed = pause_with(run, "\nYou use the medi-pack...your wounds heal by 25.\n");
    ASSERT_GE(healed, 0) << run.dump();
    EXPECT_NE(run.pauses[static_cast<std::size_t>(healed)].find("=== pause 2"), std::string::npos);
    EXPECT_NE(run.row(22).find("Hits: 45 "), std::string::npos) << run.dump();

    run = play(pack, "ui");
    EXPECT_TRUE(paused_with(run, "\nYou use the candle...the light has returned!\n")) << run.dump();
    EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 0, 1, 0));
    // The redraw burnt the first of its 50 turns.
    EXPECT_FALSE(paused_with(play(pack, "ui" + repeat(".", 48)), "Your candle is out!"));
    // One turn for the redraw and 49 for the dots make 50; with 48 dots the candle has one turn
    // left.
    run = play(pack, "ui" + repeat(".", 49));
    EXPECT_TRUE(paused_with(run, "\nYour candle is out!\n"));

    run = play(pack, "u&.");
    EXPECT_TRUE(paused_with(run, "\nYou eat a pretzel...your wounds heal by 10.\n")) << run.dump();
    EXPECT_NE(run.row(22).find("Hits: 30 "), std::string::npos) << run.dump();

    // A kind with no units left, or an item not carried, is not in hand.
    pack.candles = 0;
    pack.pretzels = 0;
    pack.states[','] = 0;  // marked used up first, so the other two stay carried this turn
    for (const char* keys : {"ui", "u&", "u!", "u{up}"}) {
        run = play(pack, keys);
        EXPECT_TRUE(paused_with(run, "\nYou don't have that item in hand!\n")) << keys << run.dump();
        // Refused before anything is taken: the item count stays 4.
        EXPECT_EQ(run.row(23), counters_line(4, 0, 0, 0, 0, 0)) << keys;
    }
}

TEST_F(UseItems, BombsClearTheFirstTrapBesideThePlayer) {
    put(rows, row - 1, column, 'x');
    put(rows, row, column - 1, 'x');
    Pack pack;
    pack.states = {{',', 0}};
    pack.bombs = 2;
    pack.item_count = 2;
    // The trap above goes before the one on the left, and one bomb clears one trap. Row strings
    // count from 0 and columns from 1, so column 21 is index 20.
    EXPECT_EQ(row_after(pack, "u,", row - 1)[static_cast<std::size_t>(column - 1)], '.');
    EXPECT_EQ(saved_line(95 + row)[static_cast<std::size_t>(column - 2)], 'x');
    EXPECT_EQ(saved_line(130), " 1 ");

    // Without this the traps would still be there and the bomb would work.
    rows = walled_map();
    const auto run = play(pack, "u,");
    EXPECT_TRUE(paused_with(run, "\nNo effect here.\n")) << run.dump();
    EXPECT_EQ(run.row(23), counters_line(2, 0, 2, 0, 0, 0));
}

TEST_F(UseItems, NoEffectGivesBackOnlyTheUnitItTook) {
    // The medi-pack takes the count from 2 to 0; a bomb without a trap, or the
    // staff without a "Y", then finds nothing to take and gives nothing back.
    struct Case {
        const char* keys;
        int count_after;
    };
    Pack pack;
    pack.states = {{'+', 0}, {',', 0}, {'/', 0}};
    pack.bombs = 1;
    pack.item_count = 2;
    // Alone, the bomb takes the count from 2 to 1 and gives it back, ending at 2. After the
    // medi-pack a blind refund would end at 1, so 0 shows that none was made.
    for (const Case c : {Case{"u+u,", 0}, Case{"u+u/", 0}, Case{"u,", 2}, Case{"u/", 2}}) {
        const auto run = play(pack, c.keys);
        EXPECT_TRUE(paused_with(run, "\nNo effect here.\n")) << c.keys << run.dump();
        EXPECT_EQ(run.row(23), counters_line(c.count_after, 0, 1, 0, 0, 0)) << c.keys;
    }
}

TEST_F(UseItems, TheStaffAnswersOnlyBesideAY) {
    Pack pack;
    pack.states = {{'/', 0}};
    pack.item_count = 1;
    auto run = play(pack, "u/");
    EXPECT_TRUE(paused_with(run, "\nNo effect here.\n"));
    EXPECT_EQ(run.row(23), counters_line(1, 0, 0, 0, 0, 0));
    put(rows, row + 1, column, 'Y');
    run = play(pack, "u/.");
    EXPECT_TRUE(paused_with(run, "\nYou use the staff...\n")) << run.dump();
    EXPECT_EQ(run.row(23), counters_line(0, 0, 0, 0, 0, 0));
    // The tile stays as it was: the staff is spent, but the saved row still holds Y.
    EXPECT_EQ(row_after(pack, "u/", row + 1)[static_cast<std::size_t>(column - 1)], 'Y');
}

TEST_F(UseItems, TheUseList) {
    Pack pack;
    pack.states = {{'!', 0}, {'+', 0}};
    pack.item_count = 2;
    auto run = play(pack, "u*");
    EXPECT_EQ(run.row(1), "! => label 33") << run.dump();
    EXPECT_EQ(run.row(2), "+ => label 43");
    EXPECT_EQ(run.row(3), "Use which item? (use exact symbol):");
    // From the list a medi-pack has no effect, and costs no unit either way.
    run = play(pack, "u*+");
    EXPECT_TRUE(paused_with(run, "\nNo effect here.\n")) << run.dump();
    EXPECT_EQ(run.row(23), counters_line(2, 0, 0, 0, 0, 0));
    run = play(pack, "u*#");
    EXPECT_TRUE(paused_with(run, "\nYou don't have that item!\n")) << run.dump();
    run = play({}, "u*");
    EXPECT_EQ(run.row(2), "No items to use!") << run.dump();
}

TEST_F(UseItems, DoorsOpenSidewaysOneKeyEach) {
    put(rows, row, column + 1, '9');
    put(rows, row, column - 1, '9');
    put(rows, row - 1, column, '9');
    Pack pack;
    pack.states = {{'#', 0}};
    pack.keys = 1;
    pack.item_count = 1;
    const std::string opened = row_after(pack, "o", row);
    // The three characters are left, player and right: the one key opened the right door and left
    // the other shut.
    EXPECT_EQ(opened.substr(static_cast<std::size_t>(column - 2), 3), "9..");
    EXPECT_EQ(saved_line(134), " 0 ");
    EXPECT_EQ(saved_line(136), " 0 ");
    pack.keys = 3;
    // Two keys open both side doors; the third o finds none beside the player and costs nothing,
    // so 3 - 2 = 1 key is left.
    EXPECT_EQ(row_after(pack, "ooo", row).substr(static_cast<std::size_t>(column - 2), 3), "...");
    EXPECT_EQ(saved_line(95 + row - 1)[static_cast<std::size_t>(column - 1)], '9');  // never above
    EXPECT_EQ(saved_line(134), " 1 ");

    // No key: the key kind is spent.
    pack.keys = 0;
    auto run = play(pack, "o");
    EXPECT_TRUE(paused_with(run, "\nYou lack the proper key!\n")) << run.dump();
    rows = walled_map();
    pack.keys = 1;
    run = play(pack, "o");
    EXPECT_TRUE(paused_with(run, "\nNo door here!\n")) << run.dump();
    pack.keys = 0;
    pack.states['#'] = 0;
    row_after(pack, "o", row);
    EXPECT_EQ(saved_line(35 - 32), " 10 ");
}

TEST_F(UseItems, ZenPartsTheWaterOnTheRightFirst) {
    put(rows, row, column + 1, '4');
    put(rows, row, column - 1, '4');
    auto parted = row_after({}, "z", row);
    // Water is 4 and parted water is a quote. A second z reaches the left tile only once the right
    // one is done.
    EXPECT_EQ(parted.substr(static_cast<std::size_t>(column - 2), 3), "4.\"");
    EXPECT_TRUE(paused_with(play({}, "z"), "\nYou utter the word 'Zen'...part of the water disappears!\n"));
    parted = row_after({}, "zz", row);
    EXPECT_EQ(parted.substr(static_cast<std::size_t>(column - 2), 3), "\".\"");
    rows = walled_map();
    EXPECT_TRUE(paused_with(play({}, "z"), "\nZen has no effect here.\n"));
}

TEST_F(UseItems, WaterPartedInColumnOneSavesAndLoadsExactly) {
    column = 2;
    put(rows, row, 1, '4');
    const std::string parted = row_after({}, "z", row);
    EXPECT_EQ(parted.front(), '"');
    // Kept in memory because the next run saves over the file.
    std::vector<std::string> saved;
    for (int r = 1; r <= 20; ++r) {
        saved.push_back(saved_line(95 + r));
    }
    const auto again = run_scenario("yHero{enter}S", world.folder());
    ASSERT_TRUE(paused_with(again, "Saving game...Done.")) << again.dump();
    for (int r = 1; r <= 20; ++r) {
        EXPECT_EQ(saved_line(95 + r), saved[static_cast<std::size_t>(r - 1)]) << "row " << r;
    }
}
