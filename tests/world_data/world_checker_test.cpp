// Each fixture is the shipped world with one small break; the checker must
// name the broken rule at the right file, row and column.

#include <gtest/gtest.h>

#include <string>

#include "tools/world_check/rules.h"

namespace {

// The folder is read once, on the first call. Tests that break something copy the result into a
// WorldFiles of their own, so one test's damage never reaches another.
const WorldFiles& shipped() {
    static const WorldFiles files = read_world_folder(OMBRAK_WORLD_DIR);
    return files;
}

// Replaces one cell of a map file, lines counted from 1.
void set_cell(WorldFiles& files, const std::string& map, int row, int col, char ch) {
    // A name the set doesn't hold throws here and ends the test, so a mistyped map name can't pass
    // as an unbroken world.
    std::string& bytes = files.at(map);
    std::size_t at = 0;
    // Each pass steps over one CR LF pair, so the rows before the wanted one must still end that
    // way. Row 3, column 20 takes two passes and then moves 19 bytes on.
    for (int r = 1; r < row; ++r) {
        at = bytes.find("\r\n", at) + 2;
    }
    // Overwriting one byte keeps the file's length, so several cells can be set one after another
    // without shifting the rest.
    bytes.at(at + static_cast<std::size_t>(col - 1)) = ch;
}

// File, row and column must match exactly, while the words need only occur somewhere in the
// message. Other faults in the report don't matter, since one break may upset several rules. Row
// or column 0 stands for a fault not tied to one.
bool reports(const Report& report, const std::string& file, int row, int col, const std::string& words) {
    for (const Fault& f : report.faults()) {
        if (f.file == file && f.row == row && f.col == col && f.what.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The assertions stream this text, so a failed test shows every fault the checker did print and
// not just that the expected one was absent.
std::string listing(const Report& report) {
    std::ostringstream out;
    report.print(out);
    return out.str();
}

// The other tests start from this same world, so when this one fails, look here first: their
// reports then hold faults they did not cause.
TEST(WorldChecker, ShippedWorldIsClean) {
    const Report report = check_world(shipped());
    EXPECT_TRUE(report.clean()) << listing(report);
}

// The broken cell and the expected fault are kept apart because the checker may report a break
// somewhere else, even in another file.
struct CellBreak {
    const char* name;
    const char* map;
    int row;
    int col;
    char becomes;
    const char* fault_file;
    int fault_row;
    int fault_col;
    const char* words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CellBreak. Without it a failure would show the struct as raw bytes.
void PrintTo(const CellBreak& c, std::ostream* out) { *out << c.name; }

class BrokenCell : public testing::TestWithParam<CellBreak> {};

TEST_P(BrokenCell, IsReportedWhereItIs) {
    const CellBreak& c = GetParam();
    WorldFiles files = shipped();
    set_cell(files, c.map, c.row, c.col, c.becomes);
    const Report report = check_world(files);
    EXPECT_TRUE(reports(report, c.fault_file, c.fault_row, c.fault_col, c.words)) << listing(report);
}

// Rows and columns count from 1. In NumberedLandingGone the cell changes in level9.map at row 2,
// column 3, but the fault is expected at the stairs in level8.map, row 18, column 61.
const CellBreak cell_breaks[] = {
    {"StartInForest", "world1.map", 11, 21, '5', "world1.map", 11, 21, "start of a new game"},
    {"CommaInRow", "world3.map", 5, 30, ',', "world3.map", 5, 30, "comma splits the row"},
    {"CharacterOutsideTable", "level1.map", 3, 20, '%', "level1.map", 3, 20, "draws nothing"},
    {"PartedWaterInFile", "level1.map", 3, 20, '"', "level1.map", 3, 20, "parted water"},
    {"StaffMarkInsideMap", "level2.map", 8, 30, 'Y', "level2.map", 8, 30, "\"Y\" draws nothing"},
    {"MonsterInFile", "level1.map", 5, 20, 'M', "level1.map", 5, 20, "marks a monster"},
    {"FloorOnLevelBottomRow", "level1.map", 20, 55, '.', "level1.map", 20, 55, "walks off the map"},
    {"EdgeLandingBlocked", "world3.map", 9, 2, '8', "world3.map", 9, 2, "landing from world1 column 64"},
    {"CityRowUnderWorld1", "city.map", 21, 21, '5', "city.map", 21, 21, "after a city visit"},
    {"CityEastWallOpen", "city.map", 20, 71, '.', "city.map", 20, 71, "column 71"},
    {"DoctorLeavesIntoTree", "city.map", 5, 39, '5', "city.map", 5, 39, "left of this shop door"},
    {"BuildingWallJogsIn", "city.map", 4, 42, 'f', "city.map", 4, 42, "wall is not straight"},
    {"BuildingCornerMissing", "city.map", 16, 31, 'a', "city.map", 16, 31, "wall is not straight"},
    {"DoorOpensIntoBuilding", "city.map", 13, 41, '0', "city.map", 13, 40, "leads into a building's interior"},
    {"ShopDoorOutsideCity", "world1.map", 12, 25, 'n', "world1.map", 12, 25, "only in the city"},
    {"ItemOnSurface", "world1.map", 12, 25, '$', "world1.map", 12, 25, "surface"},
    {"MysteryInCity", "city.map", 4, 2, '?', "city.map", 4, 2, "no mystery tile"},
    {"StairsMissing", "level3.map", 6, 61, '.', "level3.map", 6, 61, "stairs table are missing"},
    {"StairsWithoutWay", "level2.map", 9, 25, '~', "level2.map", 9, 25, "no way"},
    {"StairsDownAtBottom", "level12.map", 12, 50, '~', "level12.map", 12, 50, "deepest level"},
    {"NumberedLandingGone", "level9.map", 2, 3, '.', "level8.map", 18, 61, "no stairs tile to go back by"},
    {"TeleporterAlone", "level3.map", 15, 60, '<', "level3.map", 15, 60, "other kind"},
    {"MysteryLandingOnWater", "world2.map", 3, 30, '4', "world2.map", 3, 30, "random landing"},
    {"LinkedMysteryGone", "level4.map", 13, 62, '.', "level4.map", 13, 62, "linked mystery tile"},
    {"SponsorLandingBlocked", "world3.map", 16, 52, '8', "world3.map", 16, 52, "sponsor picture"},
    {"WallWalkedIntoFromBelow", "world2.map", 16, 20, 'a', "world2.map", 16, 20, "blocks"},
    {"ScenerySomeoneCouldTake", "level1.map", 19, 25, '3', "level1.map", 19, 25, "scenery '3'"},
    {"ZazaradWalledIn", "level12.map", 17, 33, 'f', "level12.map", 17, 38, "reaches the ZAZARAD"},
};

// The name becomes the end of the test's name, as in
// Faults/BrokenCell.IsReportedWhereItIs/StartInForest, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenCell, testing::ValuesIn(cell_breaks),
                         [](const testing::TestParamInfo<CellBreak>& param) { return param.param.name; });

TEST(WorldChecker, NoFloorForAMonster) {
    WorldFiles files = shipped();
    // One cell is not enough for this rule, so a block of 12 rows by 32 columns is filled. The
    // fault is expected at its last cell, row 13, column 33.
    for (int r = 2; r <= 13; ++r) {
        for (int c = 2; c <= 33; ++c) {
            set_cell(files, "level12.map", r, c, 'a');
        }
    }
    EXPECT_TRUE(reports(check_world(files), "level12.map", 13, 33, "no floor for monster 4"));
}

TEST(WorldChecker, LineEndsAndRowCounts) {
    WorldFiles files = shipped();
    std::string& level2 = files.at("level2.map");
    level2.erase(level2.find("\r\n", level2.find("\r\n") + 2), 1);  // line 2 ends in a bare LF
    std::string& world4 = files.at("world4.map");
    // The file's own last CR LF starts at size() - 2, so searching back from size() - 3 skips it
    // and finds the end of the row before. This counts on the file ending in one CR LF.
    world4.erase(world4.rfind("\r\n", world4.size() - 3) + 2);      // the last row is gone
    const Report report = check_world(files);
    EXPECT_TRUE(reports(report, "level2.map", 2, 0, "CR LF")) << listing(report);
    // The lost row must show up twice: once as a wrong line count for the whole file, and once as
    // row 20 being unreadable.
    EXPECT_TRUE(reports(report, "world4.map", 0, 0, "holds 19 lines")) << listing(report);
    EXPECT_TRUE(reports(report, "world4.map", 20, 0, "cannot read")) << listing(report);
}

TEST(WorldChecker, ItemTableAndDelay) {
    WorldFiles files = shipped();
    std::string& table = files.at("OMBRAK.DAT");
    std::size_t at = 0;
    for (int line = 1; line < '`' - 32; ++line) {
        at = table.find("\r\n", at) + 2;
    }
    // Only the text up to the CR LF is replaced, so the number of lines stays the same.
    table.replace(at, table.find("\r\n", at) - at, "0");  // the ZAZARAD carried from the start
    files.at("config.omb") = "500\r\n";
    const Report report = check_world(files);
    EXPECT_TRUE(reports(report, "OMBRAK.DAT", 0, 0, "code 96 '`' starts carried")) << listing(report);
    EXPECT_TRUE(reports(report, "config.omb", 1, 0, "delay")) << listing(report);
}

// Some editors start a text file with a UTF-8 byte-order mark; the game
// skips it, so the checker must too.
TEST(WorldChecker, AByteOrderMarkAtTheStartIsNoFault) {
    WorldFiles files = shipped();
    for (const char* name : {"OMBRAK.DAT", "config.omb", "world1.map", "city.map", "level1.map"}) {
        // The mark is three bytes. A checker that counted them would see row 1 of a map three
        // characters too long.
        files.at(name).insert(0, "\xEF\xBB\xBF");
    }
    const Report report = check_world(files);
    EXPECT_TRUE(report.clean()) << listing(report);
}

// A standing label longer than the columns a step blanks leaves its tail on
// the message line; the same length is fine for a digit, which shows none.
// A comma would end a label early and shift the ones after it.
TEST(WorldChecker, StandingLabelsFitTheColumnsAStepBlanks) {
    WorldFiles files = shipped();
    std::string& table = files.at("OMBRAK.DAT");
    const auto set_label = [&table](int code, const std::string& label) {
        std::size_t at = 0;
        for (int line = 1; line < 94 + code - 32; ++line) {
            at = table.find("\r\n", at) + 2;
        }
        table.replace(at, table.find("\r\n", at) - at, label);
    };
    // 29 characters is the longest label that fits and 30 the shortest that doesn't, so the pair
    // pins the limit from both sides.
    set_label('<', std::string(29, 'x'));
    set_label('>', std::string(30, 'x'));
    set_label('7', std::string(40, 'x'));
    const Report report = check_world(files);
    EXPECT_FALSE(reports(report, "OMBRAK.DAT", 0, 0, "code 60 '<'")) << listing(report);
    EXPECT_TRUE(reports(report, "OMBRAK.DAT", 0, 0, "code 62 '>' has a label longer than the 29 columns"))
        << listing(report);
    EXPECT_FALSE(reports(report, "OMBRAK.DAT", 0, 0, "code 55 '7'")) << listing(report);

    // The second check reuses the same copy, so the two long labels are first put back to a length
    // that fits.
    set_label('<', "A teleporter pad");
    set_label('>', "A teleporter pad");
    set_label('#', "A key, made of brass");
    const Report comma = check_world(files);
    // Unlike the length fault, which is expected at row 0, this one names the label's own line: 94
    // + 35 - 32 = 97.
    EXPECT_TRUE(reports(comma, "OMBRAK.DAT", 94 + '#' - 32, 0, "comma")) << listing(comma);
}

// Two files are removed at once, so the checker must carry on after the first one it misses.
TEST(WorldChecker, MissingFilesAreNamed) {
    WorldFiles files = shipped();
    files.erase("level7.map");
    files.erase("OMBRAK.DAT");
    const Report report = check_world(files);
    EXPECT_TRUE(reports(report, "level7.map", 0, 0, "missing")) << listing(report);
    EXPECT_TRUE(reports(report, "OMBRAK.DAT", 0, 0, "missing")) << listing(report);
}

}  // namespace
