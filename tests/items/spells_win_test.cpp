/*
 * Drives the scroll spells and the winning item through typed keys, then reads the outcome from
 * the screen, the recorded pauses and the saved game. Each play() starts from a freshly written
 * game, so runs in one test do not build on each other. With scroll_pack() the key 1 offers the
 * heal spell, symbol ), and 2 the return spell, symbol ;. The win tests check that a carried
 * ZAZARAD wins while a wielded or worn one does not, and that the record file is named after the
 * player.
 */
#include <gtest/gtest.h>


#include "game/win.h"
#include "tests/items/item_scene.h"
#include "tests/support/read_file.h"

namespace {

// The scene's saved game is on level1.map, but the return spell and a new game go to world1.map,
// so that map must be there too.
struct SpellsAndWin : ::testing::Test, ItemScene {
    void SetUp() override { world.write_map("world1.map", walled_map()); }
};

// Hits start at 20 so that healing to 55 shows. The item count of 3 falls to 2 when either spell
// is cast.
Pack scroll_pack() {
    Pack pack;
    pack.states = {{')', 0}, {';', 0}};
    pack.scrolls = 2;
    pack.item_count = 3;
    pack.hits = 20;
    return pack;
}

}  // namespace

TEST_F(SpellsAndWin, OnlyNAbortsTheHealSpell) {
    for (const char* answer : {"{enter}", "N{enter}", "no{enter}"}) {
        const auto run = play(scroll_pack(), std::string("1") + answer + ".");
        EXPECT_TRUE(paused_with(run, "\nYour wounds are healed.\n")) << answer;
        EXPECT_NE(run.row(22).find("Hits: 55 "), std::string::npos) << answer << run.dump();
        EXPECT_EQ(run.row(23), counters_line(2, 0, 0, 1, 0, 0)) << answer;
    }
    EXPECT_EQ(play(scroll_pack(), "1").row(21), "This is a heal spell. Cast this spell?");
    const auto run = play(scroll_pack(), "1n{enter}.");
    EXPECT_TRUE(paused_with(run, "\nAborted.\n")) << run.dump();
    EXPECT_NE(run.row(22).find("Hits: 20 "), std::string::npos);
    EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 2, 0, 0));
}

TEST_F(SpellsAndWin, WhichSpellTheKeysOffer) {
    Pack pack = scroll_pack();
    pack.scrolls = 0;
    pack.states[','] = 0;  // used up first, so the scroll kind stays carried this turn
    // "1" with no scroll left offers the return spell.
    EXPECT_EQ(play(pack, "1").row(21), "This is a return spell. Cast this spell?");
    EXPECT_TRUE(paused_with(play({}, "1"), "\nNo spells to use!\n"));
    EXPECT_TRUE(paused_with(play({}, "2"), "\nNo spells to use!\n"));

    // "c" then "2" with no scrolls goes to the list.
    auto run = play(pack, "c2");
    EXPECT_TRUE(paused_with(run, "\n1. label 41")) << run.dump();
    EXPECT_TRUE(paused_with(run, "\n2. label 59"));
    // With ) no longer carried and no scrolls, the list has nothing to offer, although ; is still
    // carried. With neither carried, 2 is refused before any list.
    pack.states.erase(')');
    run = play(pack, "c2");
    EXPECT_TRUE(paused_with(run, "\nNo scrolls to use!\n")) << run.dump();
    run = play(pack, "c*");
    EXPECT_TRUE(paused_with(run, "\nNo scrolls to use!\n")) << run.dump();
    run = play(pack, "c1");
    EXPECT_TRUE(paused_with(run, "\nYou don't have that scroll!")) << run.dump();
    run = play({}, "c2");
    EXPECT_TRUE(paused_with(run, "\nYou don't have that scroll!")) << run.dump();

    run = play(scroll_pack(), "c*");
    EXPECT_TRUE(paused_with(run, "\n1. label 41")) << run.dump();
    EXPECT_EQ(run.row(21), "Cast which spell? (1-2,* for list):");
}

TEST_F(SpellsAndWin, TheReturnSpellLandsAtTheStartOfTheFirstMap) {
    // Away from row 11, column 21, so that finding the player there proves a move.
    row = 4;
    column = 50;
    for (const char* keys : {"2{enter}S", "c2no{enter}S"}) {
        const auto run = play(scroll_pack(), keys);
        EXPECT_TRUE(paused_with(run, "\nYou cast return...")) << keys << run.dump();
        EXPECT_EQ(run.code_at(11, 21), '@') << keys << run.dump();
        EXPECT_EQ(saved_line(95), "world1.map");
        EXPECT_EQ(saved_line(121), " 1 ");         // depth
        EXPECT_EQ(saved_line(59 - 32), " 20 ");    // the spell is read
        EXPECT_EQ(saved_line(136), " 2 ");
    }
    const auto kept = play(scroll_pack(), "2n{enter}.");
    EXPECT_TRUE(paused_with(kept, "\nAborted.\n"));
    EXPECT_EQ(kept.code_at(4, 50), '@');
}

TEST_F(SpellsAndWin, PickingUpTheZazaradWins) {
    put(rows, row, column, '`');
    const auto run = play({}, "g");
    // Status 3 is a run whose keys ended while the game still waited, here at the question; the n
    // in the "gn" run below answers it and gives 0.
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(paused_with(run, "CONGRATULATIONS!\n")) << run.dump();
    EXPECT_NE(run.screen_text.find("Play again? (y/n):"), std::string::npos) << run.dump();
    const int picked = pause_with(run, "\nYou picked up label 96\n");
    const int found = pause_with(run, "\nYou found the ZAZARAD!!!\n");
    ASSERT_GE(picked, 0) << run.dump();
    ASSERT_EQ(found, picked + 1);
    EXPECT_NE(run.pauses[static_cast<std::size_t>(found)].find("=== pause 2"), std::string::npos);
    EXPECT_EQ(play({}, "gn").status, 0);
    EXPECT_EQ(read_file(world.folder() / "Hero.WON"), "Hero\r\nLevel:\r\n 1 \r\nExp:\r\n 0 \r\nWON OMBRAK\r\n");

    // Wielded or worn is not carried: a saved game with the ZAZARAD in the
    // hand or on the body loads and plays on without a win.
    for (float state : {105.0f, 205.0f}) {
        Pack pack;
        pack.states['`'] = state;
        const auto held = play(pack, ".");
        EXPECT_EQ(held.status, 3) << state;
        EXPECT_TRUE(paused_with(held, "Loading game...Done.")) << state << held.dump();
        EXPECT_FALSE(paused_with(held, "ZAZARAD")) << state;
        // A missing message speaks only for that one run, so the rule is also put to
        // zazarad_carried() directly.
        GameState g;
        g.symbol_state['`'] = state;
        EXPECT_FALSE(zazarad_carried(g)) << state;
    }
}

TEST_F(SpellsAndWin, CarriedFromTheStartWinsAtOnce) {
    world.write_data({{'`', 0}}, {});
    const auto run = run_scenario(new_game_keys + "n", world.folder());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(paused_with(run, "\nYou found the ZAZARAD!!!\n")) << run.dump();
    EXPECT_EQ(read_file(world.folder() / "Tester.WON").substr(0, 8), "Tester\r\n");
}

TEST_F(SpellsAndWin, ANameNoFileCanTakeCostsOnlyTheRecord) {
    world.write_data({{'`', 0}}, {});
    // The record's name is the player's name with .WON, so ../won would land beside the world
    // folder.
    const auto run = run_scenario("n../won{enter}n", world.folder());
    EXPECT_EQ(run.status, 0) << run.dump();
    EXPECT_TRUE(paused_with(run, "CONGRATULATIONS!\n\nBad file name\n")) << run.dump();
    EXPECT_FALSE(std::filesystem::exists(world.folder() / "../won.WON"));
}
