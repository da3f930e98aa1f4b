/*
 * Plays the get and drop commands on a saved game and checks the messages, the counters on row 23
 * and what is left on the map. A test arranges the inherited scene and a Pack; play() saves both,
 * loads the game and types the keys, so each call starts afresh from that setup. In a Pack, state
 * 0 means the kind is carried. Keys, pretzels, scrolls, candles and bombs also have a unit count,
 * and a bomb unit lies on the map as j but is carried as a comma.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "tests/items/item_scene.h"

namespace {

struct GetDrop : ::testing::Test, ItemScene {
    // The cell under the player at the start.
    void under(char ch) { put(rows, row, column, ch); }
};

}  // namespace

TEST_F(GetDrop, NothingIsTakenOnTheSurfaceNotEvenGold) {
    map_file = "world2.map";
    depth = 1;
    under('$');
    const auto run = play({}, "g");
    EXPECT_TRUE(paused_with(run, "\nNothing to get!\n")) << run.dump();
    EXPECT_NE(run.row(22).find("Gold: 50 "), std::string::npos) << run.dump();
}

TEST_F(GetDrop, ACountedKindAtItsLimitIsRefused) {
    const struct {
        char on_map, kind;
        float Pack::*counter;
        float limit;
    } cases[] = {{'#', '#', &Pack::keys, 5},    {'&', '&', &Pack::pretzels, 6}, {')', ')', &Pack::scrolls, 4},
                 {'i', 'i', &Pack::candles, 9}, {'j', ',', &Pack::bombs, 6}};
    for (const auto& c : cases) {
        rows = walled_map();
        under(c.on_map);
        Pack pack;
        pack.states[c.kind] = 0;
        // With keys the pack starts at 4 of 5: the first g makes 5, the second is refused.
        // item_count gets the same value because a unit counts as an item, so IC ends at the limit
        // too.
        pack.*c.counter = c.limit - 1;
        pack.item_count = c.limit - 1;
        // One more is taken, the next is refused and stays on the map.
        put(rows, row, column + 1, c.on_map);
        const auto run = play(pack, "g{right}g");
        // The scene's labels carry the character code of the kind, so a key reads label 35, and a
        // bomb taken from j reads label 44, the code of the comma.
        EXPECT_TRUE(paused_with(run, "\nYou picked up label " + std::to_string(int(c.kind)) + "\n")) << c.on_map;
        EXPECT_TRUE(paused_with(run, "\nYou have too many already!\n")) << c.on_map << run.dump();
        EXPECT_NE(run.row(23).find("IC: " + std::to_string(int(c.limit)) + " "), std::string::npos) << run.dump();
        EXPECT_EQ(run.code_at(row, column), '.') << c.on_map;
    }
}

TEST_F(GetDrop, AFullPackTakesNoUnitButGold) {
    // At 21 items the refusal depends on what is carried: a counted kind already in the pack has
    // too many, a bomb without its kind gets a text of its own, and the other new kinds are
    // answered as if nothing lay there.
    const struct {
        char under;
        std::map<char, float> states;
        float bombs, keys;
        const char* answer;
    } cases[] = {
        {'#', {{'#', 0}}, 0, 1, "You have too many already!"},
        {'j', {}, 0, 0, "You already have too many Explosive Bombs!"},
        {'j', {{',', 0}}, 2, 0, "You have too many already!"},
        {'&', {}, 0, 0, "Nothing here to get!"},
        {'!', {}, 0, 0, "Nothing here to get!"},
    };
    for (const auto& c : cases) {
        rows = walled_map();
        under(c.under);
        Pack pack;
        pack.states = c.states;
        pack.bombs = c.bombs;
        pack.keys = c.keys;
        pack.item_count = 21;
        const auto run = play(pack, "g");
        EXPECT_TRUE(paused_with(run, std::string("\n") + c.answer + "\n")) << c.under << run.dump();
        EXPECT_NE(run.row(23).find("IC: 21 "), std::string::npos);
    }
    rows = walled_map();
    under('$');
    Pack full;
    full.item_count = 21;
    EXPECT_TRUE(paused_with(play(full, "g"), " gold coins."));
}

TEST_F(GetDrop, GoldComesFromTheClockSeededRollAndStopsAtTheTop) {
    under('$');
    const auto amount_at = [&](double clock, int gold) {
        Pack pack;
        pack.gold = gold;
        const auto run = play(pack, "g.", clock);
        // pause_with gives a negative index when no pause has the text; cast to size_t it becomes
        // huge and at() throws, which fails the test.
        const auto at = run.pauses.at(static_cast<std::size_t>(pause_with(run, " gold coins."))).find("You picked up ");
        EXPECT_NE(at, std::string::npos) << run.dump();
        const auto line = run.pauses[static_cast<std::size_t>(pause_with(run, " gold coins."))].substr(at);
        return std::make_pair(std::stoi(line.substr(14)), run.row(22));
    };
    const auto [first, status] = amount_at(1000, 50);
    EXPECT_EQ(amount_at(1000, 50).first, first);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 150);
    EXPECT_NE(status.find("Gold: " + std::to_string(50 + first) + " "), std::string::npos) << status;
    bool differs = false;
    for (double clock : {2000.0, 3000.0, 4000.0}) {
        differs = differs || amount_at(clock, 50).first != first;
    }
    EXPECT_TRUE(differs);
    // 32700 plus the roll reaches the top of 32767 only if the roll is at least 67, so this check
    // leans on the amount that clock 1000 gives.
    EXPECT_NE(amount_at(1000, 32700).second.find("Gold: 32767 "), std::string::npos);
}

TEST_F(GetDrop, SingleItemsAndWhatIsNoItem) {
    // A bomb written as "," is one item: the bomb kind is carried, no bomb counted.
    under(',');
    auto run = play({}, "g");
    EXPECT_TRUE(paused_with(run, "\nYou picked up label 44\n")) << run.dump();
    EXPECT_EQ(run.row(23), counters_line(1, 0, 0, 0, 0, 0));

    for (char door : {'n', 'u', 'y', '-', '6', 'z'}) {
        rows = walled_map();
        under(door);
        // A shop door and stairs ask first.
        const bool asks = std::string_view("nuy-6").find(door) != std::string_view::npos;
        // The leading n turns down the question, so that g arrives as a command of its own; z asks
        // nothing and gets g alone.
        run = play({}, asks ? "ng" : "g");
        EXPECT_TRUE(paused_with(run, "\nNothing here to get!")) << door << run.dump();
        EXPECT_EQ(run.row(23), counters_line(0, 0, 0, 0, 0, 0)) << door;
    }
    rows = walled_map();
    under(' ');
    EXPECT_TRUE(paused_with(play({}, "g"), "\nNothing to get!\n"));
}

TEST_F(GetDrop, DropPutsTheItemUnderThePlayer) {
    const struct {
        char symbol;
        std::map<char, float> states;
        float bombs, keys;
        char written;
        std::string counters;
    } cases[] = {
        {'!', {{'!', 0}}, 0, 0, '!', counters_line(1, 0, 0, 0, 0, 0)},
        {',', {{',', 0}}, 2, 0, 'j', counters_line(1, 0, 1, 0, 0, 0)},
        {'#', {{'#', 0}}, 0, 2, '#', counters_line(1, 0, 0, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        Pack pack;
        pack.states = c.states;
        pack.bombs = c.bombs;
        pack.keys = c.keys;
        pack.item_count = 2;
        // S saves the game after the drop, so the file then shows the level as the game holds it,
        // not as play() wrote it.
        const auto run = play(pack, std::string("d") + c.symbol + "S");
        EXPECT_TRUE(paused_with(run, "\nDrop which item? (* for list):" + std::string(1, c.symbol) + "\n")) << run.dump();
        EXPECT_TRUE(paused_with(run, "\nYou dropped label " + std::to_string(int(c.symbol)) + "\n")) << run.dump();
        EXPECT_EQ(run.row(23), c.counters) << c.symbol;
        EXPECT_EQ(saved_line(96 + row - 1).at(static_cast<std::size_t>(column - 1)), c.written) << c.symbol;
        if (c.symbol == '!') {
            EXPECT_EQ(saved_line(1), " 2 ");  // no longer carried: its state is the depth
        }
    }

    // A dropped bomb is got back as a bomb.
    Pack bombs;
    bombs.states[','] = 0;
    bombs.bombs = 2;
    bombs.item_count = 2;
    EXPECT_EQ(play(bombs, "d,g").row(23), counters_line(2, 0, 2, 0, 0, 0));
}

TEST_F(GetDrop, DropRefusals) {
    Pack pack;
    pack.states = {{'!', 0}, {'m', 0}, {'#', 0}, {'+', 0}};
    pack.item_count = 3;
    // Symbols from "@" up never drop; a counted kind needs a unit.
    for (const char* keys : {"dm", "d#", "d)", "d{up}"}) {
        const auto run = play(pack, keys);
        EXPECT_TRUE(paused_with(run, "\nYou don't have that item!\n")) << keys << run.dump();
        EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 0, 0, 0)) << keys;
    }
    // Only floor takes an item; the refusal pauses two seconds.
    under('z');
    auto run = play(pack, "d!");
    const int refused = pause_with(run, "\nYou are already standing on something! Drop elsewhere...\n");
    ASSERT_GE(refused, 0) << run.dump();
    EXPECT_NE(run.pauses[static_cast<std::size_t>(refused)].find("=== pause 2"), std::string::npos);
    EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 0, 0, 0));

    // "k" only asks again; Esc gives up.
    rows = walled_map();
    run = play(pack, "dk!");
    EXPECT_TRUE(paused_with(run, "\nDrop which item? (* for list):k\n"));
    EXPECT_TRUE(paused_with(run, "\nYou dropped label 33"));
    run = play(pack, "d{esc}");
    EXPECT_EQ(run.row(21), "");
    EXPECT_EQ(run.row(23), counters_line(3, 0, 0, 0, 0, 0));
}

TEST_F(GetDrop, TheDropList) {
    Pack pack;
    // The list shows kinds of state 0 in order of character code, so t with 105 is left out. m is
    // listed although d refuses it.
    pack.states = {{'!', 0}, {'#', 0}, {'&', 0}, {'i', 0}, {'m', 0}, {'t', 105}};
    pack.keys = 2;
    pack.pretzels = 0;  // a carried kind with no units is not listed
    pack.candles = 1;
    pack.item_count = 4;
    const auto run = play(pack, "d*");
    EXPECT_EQ(run.row(1), "!=>label 33") << run.dump();
    EXPECT_EQ(run.row(2), "# => label 35");
    EXPECT_EQ(run.row(3), "i => label 105");
    EXPECT_EQ(run.row(4), "m=>label 109");
    EXPECT_EQ(run.row(5), "");
    EXPECT_EQ(run.row(21), "Drop which item? (* for list):");
    EXPECT_EQ(run.row(22).rfind("Level: 1 ", 0), 0u);
}

TEST_F(GetDrop, AnEmptyDropListReadsTheLevelAgain) {
    // The saved level has lost its potion; the file still holds it.
    put(rows, row, column, '!');
    world.write_map(map_file, rows);
    const auto saved_rows = rows;
    rows = walled_map();
    // save() writes the map file as well, from rows without the potion, so the map that holds it
    // must be written again afterwards. play() would save once more and undo that, so the scenario
    // is run directly.
    save({});
    world.write_map(map_file, saved_rows);
    ScenarioResult run = run_scenario("yHero{enter}d*", world.folder());
    EXPECT_TRUE(paused_with(run, "\nYou don't have anything to drop!\n")) << run.dump();
    // The g finds a potion that only the map file has, which shows that the level was read again.
    run = run_scenario("yHero{enter}d*g", world.folder());
    EXPECT_TRUE(paused_with(run, "\nYou picked up label 33\n")) << run.dump();
}

TEST_F(GetDrop, NoSingleItemIsLeftInTheCity) {
    map_file = "city.map";
    depth = 0;
    Pack pack;
    pack.states = {{'!', 0}, {'#', 0}};
    pack.keys = 1;
    pack.item_count = 2;
    auto run = play(pack, "d!");
    EXPECT_TRUE(paused_with(run, "\nYou cannot drop that in the city!\n")) << run.dump();
    EXPECT_EQ(run.row(23), counters_line(2, 0, 0, 0, 0, 1));
    run = play(pack, "d#");
    EXPECT_TRUE(paused_with(run, "\nYou dropped label 35")) << run.dump();
    EXPECT_EQ(run.row(23), counters_line(1, 0, 0, 0, 0, 0));
}

// In the city the screen row is not the map row: get and drop act on the
// cell the player is drawn on.
TEST_F(GetDrop, InTheScrolledCityGetAndDropUseTheMapRow) {
    std::vector<std::string> city(58, "f" + std::string(78, '.') + "f");
    city[13][70] = '!';  // map row 14, the screen row the player ends on
    city[16][70] = '#';  // map row 17, where the player stands
    world.write_map("city.map", city);
    world.write_map("world1.map", walled_map());
    // In through the gate at row 9, column 15, then down until the view has scrolled by 3.
    const std::string keys = new_game_keys + "{up}{up}" + repeat("{left}", 7) + repeat("{down}", 8) + "g{left}d#";
    const auto run = run_scenario(keys, world.folder());
    EXPECT_TRUE(paused_with(run, "\nYou picked up label 35\n")) << run.dump();
    EXPECT_TRUE(paused_with(run, "\nYou dropped label 35")) << run.dump();
    const GameState g = state_when_keys_run_out(keys, world.folder());
    // With the view starting at map row 4, the player on map row 17 is drawn on screen row 14. The
    // key has moved from column 71 to column 70 of row 17, and the potion on row 14, column 71, is
    // untouched; using the screen row as the map row would have taken it instead.
    EXPECT_EQ(g.view_top, 4);
    EXPECT_EQ(g.map_grid[17].substr(69, 2), "#.");
    EXPECT_EQ(g.map_grid[14].substr(69, 2), ".!");
}
