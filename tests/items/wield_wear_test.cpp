/*
 * Checks the inventory list and the wield and wear commands against the exact screen rows they
 * print. Wielding moves one item at a time between states 0 and 105 and changes damage; wearing
 * moves several pieces between 0 and 205 and changes armor. The tests play w, W or i on a saved
 * pack and read prompts from the screen, messages from the screen or the pauses, and the resulting
 * damage and armor from rows 23 and 22. A loaded state does not add its bonus, so packs that start
 * with something held and check it also set damage or armor.
 */
#include <gtest/gtest.h>

#include "tests/items/item_scene.h"

namespace {

struct WieldWear : ::testing::Test, ItemScene {};

}  // namespace

TEST_F(WieldWear, TheInventoryListInCodeOrder) {
    Pack pack;
    pack.states = {{'!', 0}, {'#', 0}, {',', 0}, {'i', 0}, {'\\', 105}, {'m', 205}};
    pack.keys = 1;
    pack.bombs = 2;
    pack.candles = 3;
    pack.item_count = 8;
    auto run = play(pack, "i");
    // Rows follow the codes 33, 35, 44, 92, 105, 109, so a wielded or worn item keeps its place
    // among the rest.
    EXPECT_EQ(run.row(1), "label 33") << run.dump();
    EXPECT_EQ(run.row(2), "label 35 x 1");
    EXPECT_EQ(run.row(3), "label 44 x 2");
    EXPECT_EQ(run.row(4), "label 92 (wielded)");
    EXPECT_EQ(run.row(5), "label 105 x 3");
    EXPECT_EQ(run.row(6), "label 109 (worn)");
    EXPECT_EQ(run.row(7), "-Press a letter to continue-");
    EXPECT_EQ(run.row(22).rfind("Level: 1 ", 0), 0u);

    // A carried scroll kind with no scrolls shows its 0 (the bomb kind is the
    // one marked used up at this turn); bombs need units to be listed.
    pack = {};
    pack.states = {{')', 0}, {',', 0}};
    pack.item_count = 1;
    run = play(pack, "i");
    EXPECT_EQ(run.row(1), "label 41 x 0") << run.dump();

    // Nothing held: the pause comes before the words.
    run = play({}, "i");
    EXPECT_EQ(run.row(1), "You are empty handed.") << run.dump();
    EXPECT_EQ(run.row(2), "-Press a letter to continue-");
    ASSERT_FALSE(run.pauses.empty());
    EXPECT_EQ(run.pauses.back().find("empty handed"), std::string::npos);
}

TEST_F(WieldWear, WieldAndUnwield) {
    Pack pack;
    pack.states = {{'\\', 0}, {'(', 0}, {'!', 0}};
    pack.item_count = 3;
    auto run = play(pack, "w\\");
    // The two weapons fill rows 1 and 2, so the question is on row 3; the potion is not offered.
    EXPECT_EQ(run.row(3), "Wield/Unwield what? (use exact symbol):\\") << run.dump();
    EXPECT_EQ(run.row(5), "You wield label 92");
    run = play(pack, "w\\x");
    // Damage goes from 1 to 9 with this weapon. The extra key lets the status line be drawn again.
    EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 0, 0, 0, 9)) << run.dump();

    run = play(pack, "w");
    EXPECT_EQ(run.row(1), "( => label 40") << run.dump();
    EXPECT_EQ(run.row(2), "\\ => label 92");
    EXPECT_EQ(run.row(3), "Wield/Unwield what? (use exact symbol):");

    // In the hand, only it is offered; another weapon cannot be taken up.
    pack.states['\\'] = 105;
    pack.damage = 9;
    run = play(pack, "w(\\");
    EXPECT_EQ(run.row(1), "\\ => label 92") << run.dump();
    // The refused ( does not end the question: the backslash typed after it is still taken as the
    // answer.
    EXPECT_EQ(run.row(2), "Wield/Unwield what? (use exact symbol):(");
    EXPECT_EQ(run.row(3), "That cannot be Wielded/Unwielded!");
    EXPECT_EQ(run.row(6), "You unwield label 92");
    run = play(pack, "w(\\x");
    EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 0, 0, 0, 1)) << run.dump();

    // Only the four weapons are wielded.
    pack.states = {{'!', 0}, {'m', 0}};
    run = play(pack, "w");
    EXPECT_EQ(run.row(1), "Nothing to wield/unwield!") << run.dump();
    run = play(pack, "W!");
    EXPECT_EQ(run.row(21).rfind("Wear/remove what?", 0), 0u) << run.dump();

    // A non-weapon saved in the hand is offered, and let go like a weapon.
    pack.states = {{'!', 105}, {'\\', 0}};
    pack.damage = 4;
    run = play(pack, "w!");
    EXPECT_EQ(run.row(1), "! => label 33") << run.dump();
    EXPECT_EQ(run.row(2), "Wield/Unwield what? (use exact symbol):!");
    EXPECT_EQ(run.row(4), "You unwield label 33");
    run = play(pack, "w!x");
    // Letting go of the potion brings damage from the saved 4 to 1, where letting go of a weapon
    // also ended.
    EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 0, 0, 0, 1)) << run.dump();
}

TEST_F(WieldWear, ANonWearableSavedWornIsRemovedWithNoArmourChange) {
    Pack pack;
    pack.states = {{'!', 205}, {'o', 0}};
    pack.armor = 2;
    pack.item_count = 2;
    // The direct key and the list must both let it go, leaving it carried and armor at 2.
    for (const char* keys : {"W!", "W*!"}) {
        const auto run = play(pack, std::string(keys) + "i");
        EXPECT_TRUE(paused_with(run, "You remove label 33")) << keys << run.dump();
        EXPECT_EQ(run.row(1), "label 33") << keys << run.dump();
        EXPECT_NE(run.row(22).find("Armor: 2 "), std::string::npos) << keys << run.row(22);
    }
}

TEST_F(WieldWear, WearAndRemove) {
    Pack pack;
    pack.states = {{'w', 0}, {'o', 0}, {'!', 0}};
    pack.item_count = 3;
    auto run = play(pack, "WwWo");
    EXPECT_TRUE(paused_with(run, "\nYou wear label 119")) << run.dump();
    // From 0, w adds 3 and o adds 1. Taking w off again leaves the 1.
    EXPECT_NE(run.row(22).find("Armor: 4 "), std::string::npos) << run.dump();
    run = play(pack, "WwWoWw");
    EXPECT_TRUE(paused_with(run, "\nYou remove label 119"));
    EXPECT_NE(run.row(22).find("Armor: 1 "), std::string::npos) << run.dump();

    // Any other symbol asks again; a wearable one not held is refused.
    run = play(pack, "W!{esc}");
    EXPECT_TRUE(paused_with(run, "\nWear/remove what? (* for list, or use exact symbol):!"));
    // -1 is what pause_with() gives when no pause holds the text.
    EXPECT_EQ(pause_with(run, "You wear"), -1);
    EXPECT_NE(run.row(22).find("Armor: 0 "), std::string::npos) << run.dump();
    run = play(pack, "Wv");
    EXPECT_TRUE(paused_with(run, "\nYou don't have that item!")) << run.dump();

    // The list offers what can be worn or removed.
    pack.states['w'] = 205;
    // Armor 3 is what w gives, so removing it must end at 0.
    pack.armor = 3;
    run = play(pack, "W*");
    EXPECT_EQ(run.row(1), "o => Iron Ring") << run.dump();
    EXPECT_EQ(run.row(2), "w => label 119");
    EXPECT_EQ(run.row(4), "Wear/remove what? (use exact symbol):");
    run = play(pack, "W*!w");
    EXPECT_TRUE(paused_with(run, "\nYou remove label 119")) << run.dump();
    EXPECT_NE(run.row(22).find("Armor: 0 "), std::string::npos) << run.dump();

    pack.states = {{'!', 0}};
    run = play(pack, "W*");
    EXPECT_TRUE(paused_with(run, "\nNothing on hand to wear or remove!\n")) << run.dump();
}
