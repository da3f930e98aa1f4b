// Saves the game itself writes, in the states play reaches, load back whole:
// a game saved, loaded and saved again at once writes the same file, field
// for field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// Reads a saved game as text lines without their endings. The break after the last line adds no
// empty line, so a count of 136 means 136 fields. A file that cannot be opened gives an empty
// list, which the callers' size check turns into a failure.
std::vector<std::string> save_lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The stream is binary, so the CR of each CR LF is still on the line and is taken off
        // here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string field_of_line(std::size_t line) {
    static const char* const tail[] = {"damage", "player_row", "player_col", "view_top", "view_bottom", "depth",
                                       "char_level", "gold", "bank_balance", "armor", "exp", "exp_next", "hits",
                                       "max_hits", "bombs", "pretzels", "scrolls", "candles", "keys", "save_spare",
                                       "item_count"};
    if (line <= 94) {
        return "state of '" + std::string(1, static_cast<char>(32 + line)) + "'";
    }
    if (line == 95) {
        return "map_file";
    }
    if (line <= 115) {
        return "map row " + std::to_string(line - 95);
    }
    return line <= 136 ? tail[line - 116] : "past the end";
}

// True if the text stands on at least one screen the run paused at, wherever it is on that screen.
bool paused_with(const ScenarioResult& run, const std::string& text) {
    for (const auto& screen : run.pauses) {
        if (screen.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A small world: a walled first map with the start at row 11, column 21, and
// whatever the case adds.
struct Case {
    const char* what;
    // Runs before world1.map is written, so it changes the rows in place; other files it writes to
    // the world itself.
    std::function<void(FixtureWorld&, std::vector<std::string>&)> build;  // gets world1's rows to change
    std::string keys;                                                     // after the new game, before "S"
    double clock = 43200;
    std::string after_loading = "";  // an answer the first turn after loading asks for
    std::vector<std::pair<std::size_t, std::string>> reached = {};  // lines that show the state was reached
};

// The cells given from (5, 5) on, walled in and holding no floor, so no
// monster is placed there or reaches them.
std::vector<std::string> enclosed_level(const std::string& cells) {
    // For "6t~" the last wall column is 5 + 3 = 8: the cells fill columns 5 to 7 of row 5, and 'a'
    // closes columns 4 and 8 and the rows above and below.
    auto rows = walled_map();
    const int last = 5 + static_cast<int>(cells.size());
    for (int column = 4; column <= last; ++column) {
        put(rows, 4, column, 'a');
        put(rows, 6, column, 'a');
    }
    put(rows, 5, 4, 'a');
    put(rows, 5, last, 'a');
    for (std::size_t i = 0; i < cells.size(); ++i) {
        put(rows, 5, 5 + static_cast<int>(i), cells[i]);
    }
    return rows;
}

// The first level's landing at (19, 62) in a pocket beyond the monsters'
// columns, with things to pick up on its two rows.
std::vector<std::string> pack_level() {
    // The new walls close the pocket on the left and above; the map's own wall at column 64 and
    // row 20 closes the rest. Six steps left from column 62 cross the items at 61 down to 56, and
    // the second row is then picked up from 56 to 59.
    auto rows = walled_map();
    for (int column = 55; column <= 63; ++column) {
        put(rows, 17, column, 'a');
    }
    put(rows, 18, 55, 'a');
    put(rows, 19, 55, 'a');
    int column = 56;
    for (char item : std::string("tvw&&i")) {
        put(rows, 19, column++, item);
    }
    column = 56;
    for (char item : std::string("j#!(")) {
        put(rows, 18, column++, item);
    }
    return rows;
}

// From the start down the stairs at (3, 26) to the first level.
const std::string to_first_level = repeat("{up}", 8) + repeat("{right}", 5) + "y";

// Plays a case in a world of its own, saves, then loads and saves in a second run over the same
// folder. Each ASSERT returns from this function only, so a case that fails does not stop the ones
// after it.
void check_round_trip(const Case& c) {
    SCOPED_TRACE(c.what);
    FixtureWorld world;
    world.write("viking.spr", "0,0,2,16,1,1028");
    auto rows = walled_map();
    c.build(world, rows);
    world.write_map("world1.map", rows);

    const auto first = run_scenario(new_game_keys + c.keys + "S", world.folder(), c.clock);
    ASSERT_TRUE(paused_with(first, "Saving game...Done.")) << first.dump();
    // Read into memory now, because the second run writes its save to this same file.
    const auto written = save_lines(world.folder() / "Tester.osv");
    // Keeps the indexing by line below within range.
    ASSERT_EQ(written.size(), 136u);
    // Without this check, keys that went astray would still round-trip some plain state and the
    // case would pass without testing its own. The texts are compared whole, with the spaces
    // around the numbers.
    for (const auto& [line, text] : c.reached) {
        ASSERT_EQ(written[line - 1], text) << field_of_line(line) << "\n" << first.dump();
    }

    const auto again = run_scenario("yTester{enter}" + c.after_loading + "S", world.folder(), c.clock);
    ASSERT_TRUE(paused_with(again, "Loading game...Done.")) << again.dump();
    // The first run's file is still in the folder, so if this save had not happened the comparison
    // would match the file with itself.
    ASSERT_TRUE(paused_with(again, "Saving game...Done.")) << again.dump();
    const auto rewritten = save_lines(world.folder() / "Tester.osv");
    ASSERT_EQ(rewritten.size(), 136u);
    for (std::size_t line = 1; line <= 136; ++line) {
        // EXPECT rather than ASSERT, so one run lists each field that differs.
        EXPECT_EQ(rewritten[line - 1], written[line - 1]) << field_of_line(line);
    }
}

}  // namespace

TEST(SaveRoundTrip, EveryFieldComesBackInTheStatesPlayReaches) {
    const Case cases[] = {
        {"a weapon wielded, armour worn, counted kinds, an item dropped and one used up",
         [](FixtureWorld& world, std::vector<std::string>& rows) {
             // The stairs lie where to_first_level ends: 8 up from row 11 is row 3, 5 right from
             // column 21 is column 26.
             put(rows, 3, 26, '~');
             world.write_map("level1.map", pack_level());
         },
         to_first_level + repeat("{left}g", 6) + "{up}g" + repeat("{right}g", 3) + "wtx" + "Wv" + "Ww" + "!" +
             "d(" + "q!",
         43200,
         "",
         {{1, "-1 "}, {8, " 2 "}, {84, " 105 "}, {86, " 205 "}, {87, " 205 "}, {116, " 6 "}, {125, " 5 "},
          {131, " 7 "}, {136, " 34 "}}},
        {"water parted beside the start and in column 1",
         [](FixtureWorld&, std::vector<std::string>& rows) {
             put(rows, 11, 20, '4');
             put(rows, 11, 1, '4');
             put(rows, 12, 1, '4');
         },
         "z" + repeat("{left}", 19) + "z{down}z",
         43200,
         "",
         {{107, "\"" + std::string(62, '.') + "fq"}}},
        {"the numbered levels, a weapon wielded in the dark",
         [](FixtureWorld& world, std::vector<std::string>& rows) {
             // Opens the right wall on the start's row: 43 steps from column 21 reach column 64,
             // and the walk has 44. In world3 the 9 steps up lead from row 11 to row 2, the row of
             // the '6'.
             put(rows, 11, 64, '.');
             auto highlands = walled_map();
             put(highlands, 2, 63, '6');
             world.write_map("world3.map", highlands);
             world.write_map("level7.map", enclosed_level("6t~"));
             world.write_map("level8.map", enclosed_level("6~"));
         },
         repeat("{right}", 44) + repeat("{up}", 9) + repeat("{right}", 61) + "y" + "n{right}gwtx{right}y" + "n",
         43200,
         "n",
         {{95, "level8.map"}, {121, " 8 "}, {84, " 105 "}, {116, " 6 "}}},
        {"back from a dungeon by the return spell",
         [](FixtureWorld& world, std::vector<std::string>& rows) {
             // The stairs of to_first_level again. The expected map file, world1.map, tells a
             // return from a game still standing in level1.map.
             put(rows, 3, 26, '~');
             world.write_map("level1.map", walled_map());
         },
         "!" + to_first_level + "2yes{enter}",
         43200,
         "",
         {{27, " 20 "}, {95, "world1.map"}}},
        {"money in the bank",
         [](FixtureWorld& world, std::vector<std::string>& rows) {
             // One step right of the start. The keys put 30 in, so gold 20 and balance 30 must add
             // up to the 50 the character starts with.
             put(rows, 11, 22, '-');
             world.write("bank.spr", "0\r\n0\r\n2\r\n8\r\n1\r\n4\r\n");
         },
         "{right}yb30{enter}q",
         43200,
         "",
         {{123, " 20 "}, {124, " 30 "}}},
        {"after a won fight",
         [](FixtureWorld&, std::vector<std::string>& rows) { put(rows, 11, 22, 'M'); },
         "{right}" + repeat("f", 40),
         43200,
         "",
         {{122, " 2 "}, {126, " 8 "}}},
    };
    for (const Case& c : cases) {
        check_round_trip(c);
    }
}
