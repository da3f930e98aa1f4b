// Each roll of the mystery tile, forced by the clock the game starts at:
// a saved game puts the player on a "?" and the first turn rolls.

#include <gtest/gtest.h>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// Clocks whose first roll after loading is 1 to 10.
constexpr double clock_for_roll[] = {0, 43431, 43367, 43295, 43231, 43201, 43430, 43366, 43294, 43230, 43200};

struct MysteryTile : ::testing::Test {
    FixtureWorld world;
    // The map that save() puts into the saved game. A test changes it before saving, and row and
    // column must name a "?" in it, or the first turn has nothing to roll.
    std::vector<std::string> rows = walled_map();

    void SetUp() override {
        put(rows, 5, 30, '?');
        world.write_map("world2.map", rows);
        world.write_map("world1.map", walled_map());
        // Roll 1 ends on a picture screen, and this is the picture it loads.
        world.write("spores.spr", "0\r\n0\r\n2\r\n8\r\n1\r\n4\r\n");
    }
    void save(int hits = 55, const std::string& map = "world2.map", int depth = 1, int row = 5, int col = 30) const {
        world.write_save("Lucky", {map, rows, row, col, depth, 1, 20, 1, hits});
    }
    // n runs from 1 to 10 and indexes the clocks directly; entry 0 only fills the place before
    // them.
    ScenarioResult roll(int n, const std::string& keys = "") const {
        return run_scenario("yLucky{enter}" + keys, world.folder(), clock_for_roll[n]);
    }
    // This is a second run of its own, not a look into the one roll() made. The same save and the
    // same clock give the same roll, so the two can be compared.
    GameState state_after(int n) const { return state_when_keys_run_out("yLucky{enter}", world.folder(), false, clock_for_roll[n]); }
};

// The length of the first pause whose screen shows the text, or -1.
int pause_with(const ScenarioResult& run, const std::string& text) {
    for (const auto& screen : run.pauses) {
        if (screen.find(text) != std::string::npos) {
            // The last mark in the text is the one taken. The 10 skips "=== pause ", and stoi
            // stops at the first character after the number.
            const auto mark = screen.rfind("=== pause ");
            return std::stoi(screen.substr(mark + 10));
        }
    }
    // No pause has this length, so a message that never appeared fails the comparison instead of
    // throwing.
    return -1;
}

}  // namespace

TEST_F(MysteryTile, EachRollSaysItsMessageForItsPause) {
    const struct {
        int roll;
        const char* message;
        int pause;
    } rolls[] = {
        {1, "You just stepped on some poisonous spores!...You died...", 2},
        {3, "You are teleported somewhere...", 1},
        {4, "You unexpectedly recite a 'Return' spell!...", 2},
        {5, "You found a full heal!", 1},
        {6, "You triggered a spike trap! Maximum hits reduced!", 2},
        {7, "You uncovered a monster spell!...", 1},
        {8, "The gold fairy appears and casts a spell!", 2},
        {9, "A medi-pack appears in it's place!", 1},
        {10, "You have gained a surprise level!", 1},
    };
    // One save serves every roll, since each run loads it again and only the clock differs.
    save();
    for (const auto& r : rolls) {
        const auto run = roll(r.roll);
        // The line breaks on both sides make the message fill its whole line, not just occur in a
        // longer one.
        EXPECT_EQ(pause_with(run, "\n" + std::string(r.message) + "\n"), r.pause) << r.roll << run.dump();
        EXPECT_EQ(state_after(r.roll).mystery_roll, static_cast<float>(r.roll));
    }
    // Roll 2 does nothing at all.
    const auto nothing = roll(2);
    EXPECT_EQ(state_after(2).mystery_roll, 2.0f);
    EXPECT_EQ(nothing.code_at(5, 30), '@') << nothing.dump();
    // 63 is the code of "?": the tile is still there under the player.
    EXPECT_EQ(nothing.row(21), "label 63");
}

TEST_F(MysteryTile, SporesEndTheGame) {
    save();
    const auto run = roll(1);
    EXPECT_EQ(run.screen.mode, ScreenMode::PictureMode) << run.dump();
    // The run stops at this question, as the keys end with the loading of the game.
    EXPECT_EQ(run.row(15), "Play again? (y/n):") << run.dump();
}

TEST_F(MysteryTile, HealsSpikesAndTheSurpriseLevel) {
    // Saved with 30 hits, below the maximum of 55, or the heal would have nothing to show.
    save(30);
    EXPECT_EQ(state_after(5).hits, 55.0f);
    save();
    const GameState spiked = state_after(6);
    // The spikes take 15 from the maximum of 55.
    EXPECT_EQ(spiked.max_hits, 40.0f);
    // The roll leaves the hits; the wait that follows brings them down to the maximum.
    EXPECT_EQ(spiked.hits, 40.0f);
    const GameState levelled = state_after(10);
    EXPECT_EQ(levelled.char_level, 2.0f);
    EXPECT_EQ(levelled.max_hits, 63.0f);
    EXPECT_EQ(levelled.hits, 63.0f);
    // The level brings the experience up to the old goal of 5 and doubles the goal to 10.
    EXPECT_EQ(levelled.exp, 5);
    EXPECT_EQ(levelled.exp_next, 10);
    // One more key lets the turn finish, so that the status line is drawn with the new values.
    const auto shown = roll(10, ".");
    EXPECT_NE(shown.row(22).find("Level: 2  Hits: 63 ( 63 ) Gold: 50  Armor: 0  Exp: 5 / 10"), std::string::npos)
        << shown.row(22);
}

TEST_F(MysteryTile, GoldAndMediPackTakeTheTilesPlace) {
    save();
    for (auto [n, left, label] : {std::tuple{8, '$', "label 36"}, std::tuple{9, '+', "label 43"}}) {
        // The grid counts rows from 1 but columns from 0, so column 30 of the screen is index 29.
        EXPECT_EQ(state_after(n).map_grid[5][29], left) << n;
        // The wait shows what lies there now.
        EXPECT_EQ(roll(n).row(21), label) << n;
    }
}

TEST_F(MysteryTile, ReturnSpellCarriesThePlayerToTheStart) {
    // The tile moves away from its usual place, so the save below must name row 9, column 9 and
    // the deeper map.
    put(rows, 5, 30, '.');
    put(rows, 9, 9, '?');
    world.write_map("level3.map", rows);
    save(55, "level3.map", 3, 9, 9);
    const GameState g = state_after(4);
    EXPECT_EQ(g.map_file, "world1.map");
    EXPECT_EQ(g.depth, 1.0f);
    EXPECT_EQ(g.player_row, 11.0f);
    EXPECT_EQ(g.player_col, 21.0f);
}

// A carried spell takes one unit off the pack, 2 to 1. With state 1 or 20 the pack stays at 2, but
// the journey happens all the same, and the state ends at 20 in each case.
TEST_F(MysteryTile, TheReturnItSaysSpendsTheSpellOnlyWhenItIsCarried) {
    // Two units in the pack; the return spell ";" carried (state 0) or not.
    struct Case {
        const char* spell_state;
        float pack_after;
    };
    for (const Case c : {Case{" 0 ", 1}, Case{" 1 ", 2}, Case{" 20 ", 2}}) {
        save();
        world.set_saved_line("Lucky", ';' - 32, c.spell_state);
        world.set_saved_line("Lucky", 136, " 2 ");
        const GameState g = state_after(4);
        EXPECT_EQ(g.map_file, "world1.map") << c.spell_state;
        EXPECT_EQ(g.item_count, c.pack_after) << c.spell_state;
        EXPECT_EQ(g.symbol_state[';'], 20.0f) << c.spell_state;
    }
}

TEST_F(MysteryTile, TeleportLandsSomewhereOnThePlains) {
    put(rows, 5, 30, '.');
    put(rows, 9, 9, '?');
    world.write_map("level3.map", rows);
    // One start lies below ground and one on the plains already; both must end on world2 at depth
    // 1.
    for (auto [map, depth] : {std::pair{"level3.map", 3}, std::pair{"world2.map", 1}}) {
        save(55, map, depth, 9, 9);
        const GameState g = state_after(3);
        EXPECT_EQ(g.map_file, "world2.map") << map;
        EXPECT_EQ(g.depth, 1.0f) << map;
        EXPECT_GE(g.player_row, 1.0f);
        EXPECT_LE(g.player_row, 15.0f);
        EXPECT_GE(g.player_col, 1.0f);
        EXPECT_LE(g.player_col, 60.0f);
        // For the start on world2 the map's name cannot show that the player moved, only the place
        // can.
        EXPECT_FALSE(g.player_row == 9.0f && g.player_col == 9.0f) << map;
    }
}

TEST_F(MysteryTile, TheCatacombsTwoTilesLeadToEachOther) {
    auto level = walled_map();
    put(level, 13, 62, '?');
    put(level, 17, 2, '?');
    world.write_map("level4.map", level);
    // save() writes the member, not the local map, so the copy has to come first.
    rows = level;
    save(55, "level4.map", 4, 13, 62);
    // East to west ends the turn at once: the screen still shows the player in the east.
    const GameState west = state_after(3);
    EXPECT_EQ(west.player_row, 17.0f);
    EXPECT_EQ(west.player_col, 2.0f);
    EXPECT_EQ(west.map_file, "level4.map");
    const auto shown = roll(3);
    EXPECT_EQ(shown.code_at(13, 62), '@') << shown.dump();
    EXPECT_EQ(pause_with(shown, "\nYou are teleported somewhere...\n"), 1);
    // West to east draws the map again, so the east tile rolls once more.
    save(55, "level4.map", 4, 17, 2);
    // The same clock is used in both directions; only the saved place decides which tile is rolled
    // on.
    const auto east = roll(3);
    EXPECT_EQ(east.code_at(17, 2), '?') << east.dump();
    EXPECT_EQ(east.code_at(13, 62), '@') << east.dump();
}

// The old goal becomes the experience unchanged, and the new goal is its double held within the
// range of int. 1073741823 doubles to 2147483646 and fits; one more would give 2147483648 and is
// held at 2147483647. -1073741825 would give -2147483650 and is held at the least value.
TEST_F(MysteryTile, TheSurpriseLevelHoldsExperienceWithinItsRange) {
    constexpr int most = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    constexpr int least = -2147483647 - 1;
    const struct {
        int exp_next, doubled;
    } cases[] = {{1073741823, 2147483646}, {1073741824, most}, {most, most}, {-1073741825, least}};
    for (const auto& c : cases) {
        // The place is filled in by hand because save() has no argument for the experience goal.
        FixtureWorld::SavedPlace place{"world2.map", rows, 5, 30};
        place.exp_next = c.exp_next;
        world.write_save("Lucky", place);
        const auto run = roll(10);
        EXPECT_EQ(run.status, 3) << c.exp_next << run.dump();
        const GameState g = state_after(10);
        EXPECT_EQ(g.exp, c.exp_next);
        EXPECT_EQ(g.exp_next, c.doubled) << c.exp_next;
    }
}
