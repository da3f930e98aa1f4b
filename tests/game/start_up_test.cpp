/*
 * Plays the start of the game from scripted keys in a world folder and checks what is left on the
 * screen: title, saved-game question, name, first map, and the fatal errors of broken files. The
 * folder's files have to be written before run_scenario is called. In these tests status 3 goes
 * with a game still waiting when the keys run out, and status 1 with a fatal error. Screen rows
 * and columns count from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

#include "game/title_logo.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

TEST(StartUp, TitleAndTheSavedGameQuestion) {
    FixtureWorld world;
    const auto run = run_scenario("", world.folder());
    EXPECT_EQ(run.status, 3) << run.dump();
    // substr counts bytes, not columns: two spaces plus two block characters of three UTF-8 bytes
    // each make 8. The first block therefore stands in column 3, where the colour is read next.
    EXPECT_EQ(run.row(1).substr(0, 8), "  ▄█");
    EXPECT_EQ(run.colour_at(1, 3), 12);
    EXPECT_EQ(run.colour_at(9, 4), 12);
    EXPECT_EQ(run.row(10), "Ombrak 1.35");
    EXPECT_EQ(run.colour_at(10, 1), 15);
    EXPECT_EQ(run.row(11), "The MIDI version");
    EXPECT_EQ(run.colour_at(11, 1), 14);
    EXPECT_EQ(run.row(12), "486/66 mhz computers and above recommended");
    EXPECT_EQ(run.colour_at(12, 1), 13);
    EXPECT_EQ(run.row(13), "Are you playing a saved game <y/n>:");
    EXPECT_EQ(run.colour_at(13, 1), 15);
}

TEST(StartUp, TheLogoIsNineLinesOfBlocks) {
    for (std::string_view line : title_logo) {
        EXPECT_GE(line.size(), 54u);
        EXPECT_LE(line.size(), 57u);
        EXPECT_EQ(line.front(), ' ');
        for (char ch : line) {
            // A plain char may be signed, and 219 would then read as -37, so the code is made
            // unsigned before it is compared with the code page 437 blocks 219 to 223.
            const auto code = static_cast<unsigned char>(ch);
            EXPECT_TRUE(code == ' ' || (code >= 219 && code <= 223)) << int(code);
        }
    }
}

TEST(StartUp, OnlyLowerCaseAnswersCount) {
    FixtureWorld world;
    const auto run = run_scenario("Y{enter}N ", world.folder());
    EXPECT_EQ(run.row(13), "Are you playing a saved game <y/n>:");
    EXPECT_EQ(run.row(14), "");
}

TEST(StartUp, ANewGameAsksTheNameAndReadsTheFirstMap) {
    FixtureWorld world;  // no world1.map: reading it is where start-up ends
    const auto run = run_scenario("nTester{enter}", world.folder());
    EXPECT_EQ(run.status, 1) << run.dump();
    EXPECT_EQ(run.row(1), "File not found");
    EXPECT_EQ(run.row(2), "Hit any key to return to system");
    // The error screen has replaced the question by now, so the echoed n is looked for in the text
    // recorded at the pause; the size check keeps pauses[0] in range.
    ASSERT_EQ(run.pauses.size(), 1u);
    EXPECT_NE(run.pauses[0].find("Are you playing a saved game <y/n>:n\n\n"), std::string::npos) << run.pauses[0];
    EXPECT_NE(run.pauses[0].find("=== pause 1\n"), std::string::npos);

    // The name really was asked for: with a map the game goes on.
    world.write_map("world1.map", walled_map());
    const auto playing = run_scenario("nTester{enter}", world.folder());
    EXPECT_EQ(playing.status, 3) << playing.dump();
    EXPECT_EQ(playing.code_at(11, 21), '@');
}

TEST(StartUp, BrokenDataFilesEndInTheConsolesFatalError) {
    const struct {
        const char* file;
        // An empty string is a file of no bytes, unlike nullopt. The row with zero bytes passes
        // its length, 10, because a string made from a bare literal would end at the first zero.
        // Literals are split after a hex escape where the next character is a hex digit too and
        // would be read into the escape.
        std::optional<std::string> bytes;  // none: the file is missing
        const char* message;
    } cases[] = {
        {"config.omb", std::nullopt, "File not found"},
        {"OMBRAK.DAT", std::nullopt, "File not found"},
        {"config.omb", "", "Input past end of file"},
        {"config.omb", "   ", "Input past end of file"},
        {"config.omb", "fast\r\n", "Type mismatch"},
        {"OMBRAK.DAT", "1\r\n2\r\n3\r\n", "Input past end of file"},
        {"OMBRAK.DAT", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10), "Type mismatch"},
        {"OMBRAK.DAT", std::string(50000, '7'), "Line buffer overflow"},
        // Only the first byte-order mark of a file is skipped.
        {"config.omb", "\xEF\xBB\xBF\xEF\xBB\xBF" "1000\r\n", "Type mismatch"},
        {"OMBRAK.DAT", "\xEF\xBB\xBF" "1\r\n\xEF\xBB\xBF" "1\r\n", "Type mismatch"},
        // A delay past the ceiling would keep the game from answering for seconds.
        {"config.omb", "30001\r\n", "config.omb: The delay is out of range (at most 30000)"},
        {"config.omb", "1e9\r\n", "config.omb: The delay is out of range (at most 30000)"},
    };
    for (const auto& c : cases) {
        FixtureWorld world;
        if (c.bytes) {
            world.write(c.file, *c.bytes);
        } else {
            world.remove(c.file);
        }
        const auto run = run_scenario("", world.folder());
        EXPECT_EQ(run.status, 1) << c.file << "\n" << run.dump();
        EXPECT_NE(run.screen_text.find(std::string(c.message) + "\nHit any key to return to system"), std::string::npos)
            << c.file << "\n" << run.dump();
    }
}

// Some editors start a text file with a UTF-8 byte-order mark.
TEST(StartUp, AByteOrderMarkStartingAWorldTextFileIsSkipped) {
    // The plain world gives the screen to compare with. One key lies just right of the start at
    // row 11, column 21, so a single step shows its label from the data file; the other is in the
    // first map row, where three extra bytes would shift it.
    FixtureWorld plain;
    auto rows = walled_map();
    put(rows, 1, 2, '#');
    put(rows, 11, 22, '#');
    plain.write_map("world1.map", rows);
    plain.write_data({}, {{'#', "A brass key"}});
    const auto expected = run_scenario(new_game_keys + "{right}", plain.folder());
    ASSERT_EQ(expected.status, 3) << expected.dump();
    ASSERT_EQ(expected.row(21), "A brass key") << expected.dump();

    for (const char* file : {"config.omb", "OMBRAK.DAT", "world1.map"}) {
        FixtureWorld world;
        world.write_map("world1.map", rows);
        world.write_data({}, {{'#', "A brass key"}});
        // The fixture's own bytes are read back in binary mode and written again behind the mark,
        // so the worlds differ in nothing else and the whole screen has to match.
        std::ifstream in(world.folder() / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        world.write(file, "\xEF\xBB\xBF" + bytes);
        const auto run = run_scenario(new_game_keys + "{right}", world.folder());
        EXPECT_EQ(run.status, 3) << file << "\n" << run.dump();
        EXPECT_EQ(run.screen_text, expected.screen_text) << file;
    }
}

TEST(StartUp, TheLongestDelayStillPlays) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    world.write("config.omb", "30000\r\n");
    const auto run = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.code_at(11, 21), '@');
}

// A FIFO nobody writes to would wait for ever if it were opened as a file.
TEST(StartUp, AFifoInPlaceOfAWorldFileIsAMissingFile) {
    for (const char* file : {"config.omb", "OMBRAK.DAT", "world1.map"}) {
        FixtureWorld world;
        world.write_map("world1.map", walled_map());
        // mkfifo fails on a path that exists, so the regular file has to go first.
        world.remove(file);
        ASSERT_EQ(::mkfifo((world.folder() / file).c_str(), 0600), 0);
        const auto run = run_scenario(new_game_keys, world.folder());
        EXPECT_EQ(run.status, 1) << file << "\n" << run.dump();
        EXPECT_NE(run.screen_text.find("File not found\nHit any key to return to system"), std::string::npos)
            << file << "\n" << run.dump();
    }
}

TEST(StartUp, LabelsAndStatesComeFromTheDataFileButFourAreTheProgramsOwn) {
    FixtureWorld world;
    world.write_data({}, {{'#', "A brass key"}});
    auto rows = walled_map();
    // The key is put on the start cell itself, so its label shows without a step. The second half
    // does the same with o, whose label in the data file loses to the built-in Iron Ring.
    put(rows, 11, 21, '#');
    world.write_map("world1.map", rows);
    const auto on_key = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(on_key.row(21), "A brass key") << on_key.dump();
    put(rows, 11, 21, 'o');
    world.write_data({}, {{'o', "overwritten"}});
    world.write_map("world1.map", rows);
    const auto on_ring = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(on_ring.row(21), "Iron Ring") << on_ring.dump();
    EXPECT_EQ(on_ring.colour_at(21, 1), 14);
}

TEST(StartUp, HeadlessRunsStartNoOutsideProgram) {
    FixtureWorld world;
    for (const char* name : {"sbmidi", "exp", "tune1", "tune2"}) {
        world.write(name, "#!/bin/sh\ntouch ran-" + std::string(name) + "\nsleep 5\n");
        std::filesystem::permissions(world.folder() / name, std::filesystem::perms::owner_all);
    }
    world.write_map("world1.map", walled_map());
    const auto run = run_scenario(new_game_keys, world.folder());
    EXPECT_EQ(run.status, 3);
    for (const auto& entry : std::filesystem::directory_iterator(world.folder())) {
        // rfind with position 0 can match only at the start of the name, so a result of 0 means a
        // file such as ran-tune1, left by a script that was run.
        EXPECT_NE(entry.path().filename().string().rfind("ran-", 0), 0u) << entry.path();
    }
}
