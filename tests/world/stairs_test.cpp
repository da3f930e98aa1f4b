// The stairs of a small world with every way of the stairs table: a saved
// game puts the player on a stairs tile, "y" takes the way, and the state on
// arrival tells the new map, depth and place; the theme players leave a log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "frontends/headless/headless_backend.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"
#include "world/map_file.h"

namespace {

struct Cell {
    const char* map;
    int row;
    int col;
    char tile;
};

// Every stairs tile of the world, and the floor cells a way keeps the player on.
const Cell world_cells[] = {
    {"world1.map", 3, 26, '~'},   {"world1.map", 8, 8, '~'},    {"world2.map", 4, 59, '~'},
    {"world2.map", 14, 10, '~'},  {"world2.map", 3, 26, '~'},   {"world3.map", 2, 63, '~'},
    {"world4.map", 3, 14, '6'},   {"world4.map", 11, 45, '~'},  {"level1.map", 19, 62, '6'},
    {"level1.map", 7, 2, '~'},    {"level2.map", 4, 2, '6'},    {"level2.map", 19, 62, '6'},
    {"level3.map", 2, 10, '6'},   {"level3.map", 6, 61, '~'},   {"level3.map", 10, 30, '~'},
    {"level4.map", 2, 2, '6'},    {"level5.map", 2, 2, '6'},    {"level5.map", 19, 57, '~'},
    {"level5.map", 15, 40, '.'},  {"level6.map", 2, 2, '6'},    {"level6.map", 15, 40, '6'},
    {"level6.map", 10, 30, '~'},  {"level7.map", 5, 5, '6'},    {"level7.map", 12, 20, '6'},
    {"level7.map", 18, 50, '~'},  {"level8.map", 3, 3, '6'},    {"level8.map", 9, 9, '6'},
    {"level8.map", 16, 16, '~'},  {"level8.map", 17, 40, '~'},  {"level9.map", 16, 16, '~'},
    {"level9.map", 18, 30, '~'},  {"level9.map", 17, 40, '.'},  {"level10.map", 5, 50, '6'},
    {"level10.map", 7, 7, '.'},   {"level11.map", 7, 7, '6'},   {"world4.map", 12, 44, '.'},
};

// A ring of wall keeps wandering monsters from the player's cell.
void put_walled(std::vector<std::string>& rows, int row, int col, char tile) {
    for (auto [r, c] : {std::pair{row - 1, col}, std::pair{row + 1, col}, std::pair{row, col - 1},
                        std::pair{row, col + 1}}) {
        if (rows.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1)) == '.') {
            put(rows, r, c, 'a');
        }
    }
    put(rows, row, col, tile);
}

std::map<std::string, std::vector<std::string>> stairs_world_maps() {
    std::map<std::string, std::vector<std::string>> maps;
    for (const Cell& cell : world_cells) {
        auto [it, fresh] = maps.try_emplace(cell.map, walled_map());
        put_walled(it->second, cell.row, cell.col, cell.tile);
    }
    return maps;
}

std::vector<std::string> file_lines(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line.substr(0, line.find('\r')));
    }
    return lines;
}

struct Arrival {
    std::string map;
    int depth = 0;
    int row = 0;
    int col = 0;
    std::string themes;  // the theme players run after loading, in order
};

struct StairsWorld : ::testing::Test {
    FixtureWorld world;
    std::map<std::string, std::vector<std::string>> maps = stairs_world_maps();

    void SetUp() override {
        for (const auto& [name, rows] : maps) {
            world.write_map(name, rows);
        }
        for (int theme = 1; theme <= 7; ++theme) {
            const std::string name = "tune" + std::to_string(theme);
            world.write(name, "#!/bin/sh\nprintf " + std::to_string(theme) + " >> themes.log\n");
            std::filesystem::permissions(world.folder() / name, std::filesystem::perms::owner_all);
        }
    }

    void save_on(const std::string& map, int depth, int row, int col, int level = 1) const {
        world.write_save("Walker", {map, maps.at(map), row, col, depth, 1, 20, 1, 55, level});
    }

    // Loads the save and answers "y"; the state when the next key is wanted.
    Arrival take_stairs(const std::string& map, int depth, int row, int col, int level = 1) const {
        save_on(map, depth, row, col, level);
        std::filesystem::remove(world.folder() / "themes.log");
        const GameState g = state_when_keys_run_out("yWalker{enter}y", world.folder(), true);
        const auto log = file_lines(world.folder() / "themes.log");
        // Start-up runs the title's theme and the loading the theme of its depth.
        return Arrival{g.map_file, static_cast<int>(g.depth), static_cast<int>(g.player_row),
                       static_cast<int>(g.player_col), log.empty() ? "" : log.front().substr(2)};
    }
};

struct Way {
    const char* name;
    const char* map;
    int depth, row, col, level;
    const char* to;
    int to_depth, to_row, to_col;
    const char* themes;
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class StairsWays : public StairsWorld, public ::testing::WithParamInterface<Way> {};

TEST_P(StairsWays, LeadWhereTheTableSays) {
    const Way& w = GetParam();
    const Arrival got = take_stairs(w.map, w.depth, w.row, w.col, w.level);
    EXPECT_EQ(got.map, w.to);
    EXPECT_EQ(got.depth, w.to_depth);
    EXPECT_EQ(got.row, w.to_row);
    EXPECT_EQ(got.col, w.to_col);
    EXPECT_EQ(got.themes, w.themes);
}

const Way ways[] = {
    // Onto the last "6" of level 7, read by the way itself.
    {"TowerToDeepGate", "world3.map", 1, 2, 63, 1, "level7.map", 7, 12, 20, "3"},
    // Any "6" of level 7, not only the last, climbs back; the theme stays.
    {"DeepGateBack", "level7.map", 7, 5, 5, 1, "world3.map", 1, 2, 63, ""},
    {"MineDown", "world1.map", 1, 3, 26, 1, "level1.map", 2, 19, 62, "3"},
    {"MineDownFromAnotherSurfaceMap", "world2.map", 1, 3, 26, 1, "level1.map", 2, 19, 62, "3"},
    {"MineUp", "level1.map", 2, 19, 62, 1, "world1.map", 1, 3, 26, "2"},
    {"MineUpFromLevel2", "level2.map", 2, 19, 62, 1, "world1.map", 1, 3, 26, "2"},
    {"Level1ToLevel2", "level1.map", 2, 7, 2, 1, "level2.map", 2, 4, 2, ""},
    {"Level2ToLevel1", "level2.map", 2, 4, 2, 1, "level1.map", 2, 7, 2, ""},
    {"CliffUp", "world2.map", 1, 4, 59, 1, "world4.map", 1, 3, 14, ""},
    {"CliffDown", "world4.map", 1, 3, 14, 1, "world2.map", 1, 4, 59, ""},
    {"CryptDown", "world2.map", 1, 14, 10, 1, "level3.map", 3, 2, 10, "3"},
    {"CryptUp", "level3.map", 3, 2, 10, 1, "world2.map", 1, 14, 10, "2"},
    {"Level3ToLevel4", "level3.map", 3, 6, 61, 1, "level4.map", 4, 2, 2, ""},
    {"Level4ToLevel3", "level4.map", 4, 2, 2, 1, "level3.map", 3, 6, 61, ""},
    {"HallsOpenAboveLevel5", "world4.map", 1, 11, 45, 6, "level5.map", 5, 2, 2, "3"},
    {"HallsUp", "level5.map", 5, 2, 2, 1, "world4.map", 1, 11, 45, "2"},
    {"Level5ToLevel6", "level5.map", 5, 19, 57, 1, "level6.map", 6, 2, 2, ""},
    {"Level6ToLevel5", "level6.map", 6, 2, 2, 1, "level5.map", 5, 19, 57, ""},
    // Level 6's other "6" is numbered: level 5 at the same place.
    {"Level6OtherUpKeepsPlace", "level6.map", 6, 15, 40, 1, "level5.map", 5, 15, 40, ""},
    {"Level6DownOntoLastUp", "level6.map", 6, 10, 30, 1, "level7.map", 7, 12, 20, ""},
    {"Level7DownOntoLastUp", "level7.map", 7, 18, 50, 1, "level8.map", 8, 9, 9, ""},
    {"Level8UpOntoLastDown", "level8.map", 8, 3, 3, 1, "level7.map", 7, 18, 50, ""},
    // No "6" below: the last "~" when the old place is a "~" there, else the old place.
    {"DownWithoutUpOntoLastDown", "level8.map", 8, 16, 16, 1, "level9.map", 9, 18, 30, ""},
    {"DownWithoutUpKeepsPlace", "level8.map", 8, 17, 40, 1, "level9.map", 9, 17, 40, ""},
    {"UpWithoutDownKeepsPlace", "level11.map", 11, 7, 7, 1, "level10.map", 10, 7, 7, ""},
};
INSTANTIATE_TEST_SUITE_P(Table, StairsWays, ::testing::ValuesIn(ways),
                         [](const ::testing::TestParamInfo<Way>& way) { return std::string(way.param.name); });

TEST_F(StairsWorld, HallsAskForALevelAboveFive) {
    save_on("world4.map", 1, 11, 45, 5);
    const auto run = run_scenario("yWalker{enter}y", world.folder());
    ASSERT_GE(run.pauses.size(), 2u) << run.dump();
    EXPECT_NE(run.pauses.back().find("\nYou are not high enough yet!\n"), std::string::npos) << run.pauses.back();
    EXPECT_EQ(run.code_at(11, 45), '@') << run.dump();
}

TEST_F(StairsWorld, StairsNoWayFitsAreClosedAndAskAgain) {
    for (auto [map, depth, row, col] : {std::tuple{"world1.map", 1, 8, 8}, std::tuple{"level3.map", 3, 10, 30}}) {
        save_on(map, depth, row, col);
        const auto run = run_scenario("yWalker{enter}y", world.folder());
        ASSERT_GE(run.pauses.size(), 2u) << run.dump();
        const std::string& closed = run.pauses.back();
        EXPECT_NE(closed.find("\nThese stairs are not open yet...\n"), std::string::npos) << closed;
        // The map is drawn again and the turn finds the player on the stairs.
        EXPECT_EQ(run.row(21), "Use these stairs?") << run.dump();
        EXPECT_EQ(run.code_at(row, col), '@');
    }
}

TEST_F(StairsWorld, QuestionTakesOnlyLowerCaseYesOrNo) {
    save_on("world1.map", 1, 3, 26);
    const auto run = run_scenario("yWalker{enter}{up}{left}YxN n", world.folder());
    ASSERT_GE(run.pauses.size(), 3u) << run.dump();
    const auto& pauses = run.pauses;
    EXPECT_NE(pauses[pauses.size() - 2].find("\nUse these stairs?n\n"), std::string::npos) << pauses[pauses.size() - 2];
    EXPECT_NE(pauses.back().find("\nAborted.\n"), std::string::npos) << pauses.back();
    // Standing on the "~" shows its label again.
    EXPECT_EQ(run.row(21), "label 126");
    EXPECT_EQ(run.code_at(3, 26), '@') << run.dump();
    EXPECT_EQ(run.status, 3);
}

TEST_F(StairsWorld, AMissingOrBrokenLevelIsTheMapReadersFatalError) {
    // A numbered level, and the deep gate's level that its way reads itself.
    for (auto [map, depth, row, col, to] :
         {std::tuple{"level11.map", 11, 7, 7, "level10.map"}, std::tuple{"world3.map", 1, 2, 63, "level7.map"}}) {
        save_on(map, depth, row, col);
        world.remove(to);
        const auto missing = run_scenario("yWalker{enter}y", world.folder());
        EXPECT_EQ(missing.status, 1) << missing.dump();
        EXPECT_NE(missing.screen_text.find("File not found"), std::string::npos) << missing.dump();
        world.write(to, "aaaa\r\n....\r\n");
        const auto short_map = run_scenario("yWalker{enter}y", world.folder());
        EXPECT_EQ(short_map.status, 1) << short_map.dump();
        EXPECT_NE(short_map.screen_text.find("Input past end of file"), std::string::npos) << short_map.dump();
    }
}

TEST_F(StairsWorld, OnlyTheReadRightAfterANumberedWayLandsOnStairs) {
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    HeadlessBackend backend(KeyScript{}, 43200, nowhere, nullptr);
    Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
    auto game = std::make_unique<Game>(Game{console, GameState{}});
    GameState& g = game->state;
    // Level 6's other "6" leads up to level 5, which is read without a landing.
    g.stairs_went_up = 1;
    g.map_file = "level5.map";
    g.depth = 5;
    g.player_row = 15;
    g.player_col = 40;
    reload_map(*game);
    // Back down to level 6 by the fixed way: the old way up is forgotten.
    g.map_file = "level6.map";
    g.depth = 6;
    g.player_row = 2;
    g.player_col = 2;
    reload_map(*game);
    EXPECT_EQ(g.player_row, 2.0f);
    EXPECT_EQ(g.player_col, 2.0f);
    std::fclose(nowhere);
}

TEST(Stairs, StepsAskUnlessVerticallyFromStairsOntoStairs) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 10, 21, '~');
    put(rows, 9, 21, '~');
    put(rows, 11, 22, '6');
    world.write_map("world1.map", rows);
    // Up onto the first "~" asks; up again onto the second does not.
    const auto up = run_scenario(new_game_keys + "{up}n{up}", world.folder());
    EXPECT_EQ(up.code_at(9, 21), '@') << up.dump();
    EXPECT_EQ(up.row(21), "label 126");
    ASSERT_FALSE(up.pauses.empty());
    EXPECT_NE(up.pauses.back().find("\nAborted."), std::string::npos) << up.pauses.back();
    // A step to the side onto stairs asks.
    const auto side = run_scenario(new_game_keys + "{right}", world.folder());
    EXPECT_EQ(side.row(21), "Use these stairs?") << side.dump();
}

}  // namespace
