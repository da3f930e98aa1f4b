#include <gtest/gtest.h>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

TEST(MapDrawing, TheFirstScreenOfANewGame) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 3, 5, '4');
    put(rows, 3, 6, 'x');
    put(rows, 3, 7, '0');
    world.write_map("world1.map", rows);
    const auto run = run_scenario(new_game_keys, world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.row(1), "╔" + [] { std::string s; for (int i = 0; i < 62; ++i) s += "═"; return s; }() + "╗");
    EXPECT_EQ(run.colour_at(1, 1), 7);
    EXPECT_EQ(run.code_at(2, 2), '.');
    EXPECT_EQ(run.colour_at(2, 2), 6);
    EXPECT_EQ(static_cast<unsigned char>(run.code_at(3, 5)), 247);
    EXPECT_EQ(run.colour_at(3, 5), 9);
    EXPECT_EQ(run.code_at(3, 6), 'x');
    EXPECT_EQ(run.colour_at(3, 6), 12);
    EXPECT_EQ(run.code_at(3, 7), ' ');
    EXPECT_EQ(run.code_at(11, 21), '@');
    EXPECT_EQ(run.colour_at(11, 21), 15);
    EXPECT_EQ(run.row(20).substr(0, 3), "╚");
    EXPECT_EQ(run.row(21), "");

    const std::string line1 = "Level: 1  Hits: 55 ( 55 ) Gold: 50  Armor: 0  Exp: 0 / 5";
    EXPECT_EQ(run.row(22), line1);
    EXPECT_EQ(run.colour_at(22, 1), 14);
    // Its nine blanks are printed too.
    for (int column = static_cast<int>(line1.size()) + 1; column <= static_cast<int>(line1.size()) + 10; ++column) {
        EXPECT_EQ(run.code_at(22, column), ' ') << column;
    }
    EXPECT_EQ(run.row(23), "? for help  IC: 0  Cdl: 0  Bmb: 0  Scl: 0  Prz: 0  Kys: 0  Dm: 1");
    EXPECT_EQ(run.colour_at(23, 1), 15);
    EXPECT_EQ(run.colour_at(23, 12), 14);
}

TEST(MapDrawing, RowsWithoutLineBreaksRunOnAndUnknownCharactersShiftTheRow) {
    FixtureWorld world;
    auto rows = walled_map();
    rows[1] = std::string(79, '.');   // row 2: 79 cells, no "q": row 3 starts in column 80
    rows[2] = "aq";
    rows[4] = "1.1.a1q";              // "1" draws nothing: ".", ".", "═" close up
    world.write_map("world1.map", rows);
    const auto run = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(run.row(2), std::string(79, '.') + "═");
    EXPECT_EQ(run.row(3), "");  // the "q" of row 3 ended that screen row
    EXPECT_EQ(run.row(4), "║" + std::string(62, '.') + "║");
    EXPECT_EQ(run.row(5), "..═");
}

TEST(MapDrawing, DarknessBelowDepthThreeWithoutACandle) {
    // Drawn through a saved game on a deep level: walls, floor and items go dark grey,
    // water, "T" and blanks keep their colours, and blows are weak in the dark.
    FixtureWorld world;
    std::vector<std::string> rows(20, "..q");
    rows[1] = "a.4T0#q";
    world.write_save("Deep", {"level4.map", rows, 10, 1, 4, 1, 20, 3});
    const auto run = run_scenario("yDeep{enter}", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.colour_at(2, 1), 8);
    EXPECT_EQ(run.colour_at(2, 2), 8);
    EXPECT_EQ(run.colour_at(2, 3), 9);
    EXPECT_EQ(run.colour_at(2, 4), 15);
    EXPECT_EQ(run.colour_at(2, 6), 8);
    EXPECT_EQ(run.row(23).substr(run.row(23).size() - 6), " Dm: 1");
}

TEST(MapDrawing, BrokenMapFilesAreReadByTheFieldRuleAndNeverCrash) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    const auto missing_city = run_scenario(new_game_keys + "{up}{up}" + repeat("{left}", 7), world.folder());
    EXPECT_EQ(missing_city.status, 1);
    EXPECT_NE(missing_city.screen_text.find("File not found\nHit any key to return to system"), std::string::npos)
        << missing_city.dump();

    world.write_map("world1.map", std::vector<std::string>(19, "..q"));
    const auto short_map = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(short_map.status, 1);
    EXPECT_NE(short_map.screen_text.find("Input past end of file"), std::string::npos) << short_map.dump();

    // A comma cuts a row and shifts the rest; leading blanks are lost; bytes
    // outside the table draw nothing; a very long row wraps over the screen.
    std::vector<std::string> odd(20, "..q");
    odd[0] = "ab,cdq";
    odd[1] = "   f.q";
    odd[2] = std::string("\x01\xFF" "f\x00" "fq", 6);
    odd[3] = std::string(300, '.');
    world.write_map("world1.map", odd);
    const auto run = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.row(1), "═╔╚╗");  // "ab" runs on into "cd" and its "q"
    EXPECT_EQ(run.row(2), "║.");
    EXPECT_EQ(run.row(3), "║║");
}

TEST(MapDrawing, PartedWaterDrawsAsGrassAndKeepsItsRowInPlace) {
    // 'Zen' leaves a '"' in the map; the redraw after the inventory list must
    // draw it as a cell, or the rest of its row slides one column left.
    struct Case {
        const char* map_file;
        int depth;
        int colour;  // grass green, or dark grey deep down without a candle
    };
    for (const Case c : {Case{"world1.map", 1, 10}, Case{"level4.map", 4, 8}}) {
        FixtureWorld world;
        auto rows = walled_map();
        put(rows, 11, 22, '4');
        put(rows, 11, 30, '#');
        world.write_save("Zen", {c.map_file, rows, 11, 21, c.depth});
        const auto run = run_scenario("yZen{enter}zi.", world.folder());
        ASSERT_EQ(run.status, 3) << run.dump();
        EXPECT_EQ(run.code_at(11, 21), '@') << run.dump();
        EXPECT_EQ(run.code_at(11, 22), '"') << run.dump();
        EXPECT_EQ(run.colour_at(11, 22), c.colour) << c.depth;
        EXPECT_EQ(run.code_at(11, 30), 'k') << run.dump();
        EXPECT_EQ(static_cast<unsigned char>(run.code_at(11, 64)), 186) << run.dump();
        EXPECT_EQ(run.row(11).size(), run.row(10).size()) << run.dump();
    }
}
