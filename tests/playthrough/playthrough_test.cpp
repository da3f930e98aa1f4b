// The playthroughs of the shipped world, played as `ombrak --headless` plays
// their key files with the default clock. When a change to the world or the
// game breaks one, the failure names the key it stopped at and shows the
// screen. make_playthrough writes the files anew (see its first lines).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen_text.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"

namespace {

const std::filesystem::path keys_folder = PLAYTHROUGH_DIR;

std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The key files' keys with the line each stands on.
struct KeyFile {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::size_t> line_of_key;  // 1-based line of each key press
};

KeyFile read_key_file(const std::string& name) {
    KeyFile file{name, {}, {}};
    std::istringstream text(read_file(keys_folder / name));
    for (std::string line; std::getline(text, line);) {
        file.lines.push_back(line);
        for (const ScriptItem& item : parse_key_script(line).items) {
            if (std::holds_alternative<std::string>(item)) {
                file.line_of_key.push_back(file.lines.size());
            }
        }
    }
    return file;
}

// The headless backend, counting the keys it hands over and keeping the
// screen each one was pressed at.
class CountingBackend : public HeadlessBackend {
public:
    CountingBackend(const KeyFile& file, std::FILE* output, std::FILE* trace)
        : HeadlessBackend(parse_key_script(read_file(keys_folder / file.name)), 43200, output, trace) {}

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        InputEvent event = HeadlessBackend::wait(screen, deadline, reason);
        if (event.kind == InputEvent::Kind::key) {
            ++keys_taken;
            screen_at_last_key = screen_as_text(screen);
        }
        return event;
    }

    std::size_t keys_taken = 0;
    std::string screen_at_last_key;
};

struct PlayedRun {
    int status = 0;
    std::string trace;  // every pause's screen
    std::string where;  // the last key taken and the screens, for failures
};

PlayedRun play(const KeyFile& file, const std::filesystem::path& player) {
    std::FILE* output = std::fopen("/dev/null", "w");
    std::FILE* trace = std::tmpfile();
    CountingBackend backend(file, output, trace);
    Folders folders{OMBRAK_WORLD_DIR, player, player};
    folders.music = false;
    Screen last;
    PlayedRun run;
    run.status = run_game(backend, folders, &last);
    std::fflush(trace);
    std::rewind(trace);
    for (int ch = std::fgetc(trace); ch != EOF; ch = std::fgetc(trace)) {
        run.trace.push_back(static_cast<char>(ch));
    }
    std::fclose(trace);
    std::fclose(output);
    std::ostringstream where;
    where << file.name << ": status " << run.status << " after " << backend.keys_taken << " of "
          << file.line_of_key.size() << " keys";
    if (backend.keys_taken > 0) {
        const std::size_t line = file.line_of_key[backend.keys_taken - 1];
        where << "; the last key taken is on line " << line << ":\n  " << file.lines[line - 1]
              << "\nthe screen it was pressed at:\n"
              << backend.screen_at_last_key;
    }
    where << "\nthe last screen:\n" << screen_as_text(last);
    run.where = where.str();
    return run;
}

struct PlayerFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ombrak-playthrough-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    PlayerFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~PlayerFolder() { std::filesystem::remove_all(path); }
};

// A won game: every key used, the program ended by itself after "n" to
// playing again, and the win record written.
void expect_won(const PlayedRun& run, const KeyFile& file, const std::filesystem::path& player) {
    EXPECT_EQ(run.status, 0) << run.where;
    EXPECT_NE(run.where.find("after " + std::to_string(file.line_of_key.size()) + " of"), std::string::npos)
        << "keys left over: " << run.where;
    EXPECT_NE(run.trace.find("You found the ZAZARAD!!!"), std::string::npos) << run.where;
    EXPECT_NE(run.trace.find("Play again? (y/n):n"), std::string::npos) << run.where;
    EXPECT_NE(read_file(player / "Hero.WON").find("WON OMBRAK"), std::string::npos) << run.where;
}

}  // namespace

TEST(Playthrough, FromANewGameToTheWinThroughEveryKindOfPlace) {
    const PlayerFolder player;
    const KeyFile file = read_key_file("win.keys");
    const PlayedRun run = play(file, player.path);
    expect_won(run, file, player.path);
    // Each kind of place on the way leaves its words at a pause.
    for (const char* shown : {"'Very well, come back soon...'",               // the bank
                              "'Thanks for your business...'",                // the clerk
                              "'Ok, come back when you have the cash!'",      // the doctor
                              "Use teleport? <y/n>:y", "Use these stairs?", "Experience increased to",  // a fight won
                              "The door swings open...",                      // a key
                              "You use the bomb...the trap explodes!", "You use the candle...the light has returned!",
                              "You utter the word 'Zen'...part of the water disappears!"}) {
        EXPECT_NE(run.trace.find(shown), std::string::npos) << "never shown: " << shown;
    }
}

TEST(Playthrough, SavedQuitLoadedFromTheStartUpQuestionAndWon) {
    const PlayerFolder player;
    const KeyFile first = read_key_file("save_and_quit.keys");
    const PlayedRun saving = play(first, player.path);
    ASSERT_EQ(saving.status, 0) << saving.where;
    ASSERT_NE(saving.trace.find("Saving game...Done."), std::string::npos) << saving.where;
    ASSERT_NE(saving.trace.find("Bye..."), std::string::npos) << saving.where;
    ASSERT_TRUE(std::filesystem::exists(player.path / "Hero.osv"));
    ASSERT_FALSE(std::filesystem::exists(player.path / "Hero.WON"));

    const KeyFile second = read_key_file("load_and_win.keys");
    const PlayedRun loading = play(second, player.path);
    EXPECT_NE(loading.trace.find("Loading game...Done."), std::string::npos) << loading.where;
    expect_won(loading, second, player.path);
}
