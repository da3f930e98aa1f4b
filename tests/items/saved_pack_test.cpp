/*
 * Plays keys into a saved game and checks what the item states and counters become when the game
 * is saved, loaded or refused. play() writes the fixture's pack and level as the Hero game, loads
 * it and types the keys; run_scenario() starts the program again on whatever the last run left in
 * the world folder, so one after the other they test a save and then a load. saved_line() reads
 * that same file. In the packs a state of 0 is carried, 105 is in the hand and 205 is worn. Two
 * tests use the new game's data file instead.
 */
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
    // The game loads the file that save() wrote and writes it again with S, so the rows read below
    // have gone through both loading and saving.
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
    // counters_line() takes items, candles, bombs, scrolls, pretzels, keys and damage, which is
    // not the order of the fields in Pack. Wielding t raised damage from 1 to 6.
    EXPECT_EQ(loaded.row(23), counters_line(11, 0, 3, 0, 4, 2, 6));
    // The weapon is still in the hand: unwielding works, wielding another does not.
    const auto unwield = run_scenario("yHero{enter}w", world.folder());
    EXPECT_EQ(unwield.row(1), "t => label 116") << unwield.dump();
    EXPECT_EQ(unwield.row(2), "Wield/Unwield what? (use exact symbol):");
}

TEST_F(SavedPack, StatesAndCountsNoGameGivesAreRefused) {
    // Brace lists fill Pack in field order: states, bombs, pretzels, scrolls, candles, keys,
    // item_count. So the fifth number after the states is keys, and the sixth is item_count.
    const struct {
        const char* what;
        Pack pack;
    } cases[] = {
        {"state below -1", Pack{{{'!', -2}}}},
        {"state not whole", Pack{{{'!', 0.5f}}}},
        {"state past the deepest", Pack{{{'!', 40000}}}},
        {"two weapons wielded", Pack{{{'t', 105}, {'{', 105}}}},
        {"a potion and a weapon wielded", Pack{{{'!', 105}, {'t', 105}}}},
        {"negative keys", Pack{{}, 0, 0, 0, 0, -1}},
        {"half a bomb", Pack{{}, 0.5f}},
        {"negative pack", Pack{{}, 0, 0, 0, 0, 0, -3}},
    };
    for (const auto& c : cases) {
        const auto run = play(c.pack, "");
        // No keys follow the load, so a refused game is seen back at the opening question.
        EXPECT_EQ(run.row(13), "Are you playing a saved game <y/n>:") << c.what << run.dump();
        EXPECT_TRUE(paused_with(run, "Loading game...\nAn item ")) << c.what << run.dump();
    }
    // What play reaches loads: the pack the cheat fills, a wielded weapon and worn pieces.
    const auto run = play(Pack{{{'t', 105}, {'m', 205}, {'w', 205}, {'!', 3}}, 10, 10, 10, 10, 10, 52}, "");
    EXPECT_EQ(run.row(23), counters_line(52, 10, 10, 10, 10, 10)) << run.dump();
}

TEST_F(SavedPack, AnyCodeMayBeSavedInTheHandOrWorn) {
    // The first game let any carried code be wielded, so its saves may hold one.
    const struct {
        const char* what;
        Pack pack;
        const char* listed;
    } cases[] = {
        {"a potion wielded", Pack{{{'!', 105}}}, "label 33 (wielded)"},
        {"a weapon worn", Pack{{{'t', 205}}}, "label 116 (worn)"},
        {"the ZAZARAD wielded", Pack{{{'`', 105}}}, "label 96 (wielded)"},
    };
    for (const auto& c : cases) {
        const auto run = play(c.pack, "i");
        EXPECT_TRUE(paused_with(run, "Loading game...Done.")) << c.what << run.dump();
        EXPECT_EQ(run.row(1), c.listed) << c.what << run.dump();
        EXPECT_FALSE(paused_with(run, "You found the ZAZARAD!!!")) << c.what;
    }
}

TEST_F(SavedPack, ALoadedWeaponInTheHandGainsDamageAtTheFirstWonFight) {
    world.write("viking.spr", "0,0,2,16,1,1028");
    put(rows, row, column + 1, 'M');
    struct Case {
        const char* what;
        std::map<char, float> states;
        bool damage_up;
    };
    // The state decides, not the kind: 105 gains damage even for a potion, while the best weapon
    // at state 0 gains none.
    const Case cases[] = {
        {"the best weapon in the hand", {{'\\', 105}}, true},
        {"a potion in the hand", {{'!', 105}}, true},
        {"the best weapon carried", {{'\\', 0}}, false},
    };
    for (const auto& c : cases) {
        Pack pack;
        pack.states = c.states;
        pack.item_count = 1;
        pack.damage = 80;  // every blow that lands wins the fight
        const auto run = play(pack, "{right}" + repeat("f", 20));
        ASSERT_TRUE(paused_with(run, "You are victorious!")) << c.what << run.dump();
        EXPECT_EQ(paused_with(run, "Damage up 1"), c.damage_up) << c.what;
    }
}

TEST_F(SavedPack, ADataFileWithAStateOutOfRangeEndsTheProgram) {
    world.write_map("world1.map", walled_map());
    // A state below -1 and two items in the hand are refused in a saved game too, but here the
    // program ends with status 1 instead of asking again.
    for (const auto& states : {std::map<char, float>{{'t', -2}}, std::map<char, float>{{'t', 105}, {'!', 105}}}) {
        world.write_data(states, {});
        const auto run = run_scenario(new_game_keys, world.folder());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.screen_text.find("OMBRAK.DAT: An item state is out of range"), std::string::npos) << run.dump();
    }
}

TEST_F(SavedPack, ADataFileWithTheZazaradInTheHandStartsAndIsWonOnlyOnceItIsLetGo) {
    world.write_map("world1.map", walled_map());
    world.write_data({{'`', 105}, {'!', 205}}, {});
    auto run = run_scenario(new_game_keys + "i", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.row(1), "label 33 (worn)") << run.dump();
    EXPECT_EQ(run.row(2), "label 96 (wielded)");
    EXPECT_FALSE(paused_with(run, "You found the ZAZARAD!!!"));
    // It is offered to be unwielded; carried, it wins.
    run = run_scenario(new_game_keys + "w", world.folder());
    EXPECT_EQ(run.row(1), "` => label 96") << run.dump();
    // Unwielding makes the item carried, which is what the win looks for, so the message comes
    // without picking anything up.
    run = run_scenario(new_game_keys + "w`x", world.folder());
    EXPECT_TRUE(paused_with(run, "You found the ZAZARAD!!!")) << run.dump();
}
