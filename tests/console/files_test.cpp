// The game's own files: written whole or not at all, never through
// something planted at a name, never held up by a file that is no file.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "console/fatal_error.h"
#include "console/files.h"
#include "tests/support/fixture_world.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

// Sorted because directory_iterator promises no order, so that lists can be compared directly.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The message read_whole_file gives, or "" when it reads the file.
std::string read_message(const fs::path& folder, const std::string& name) {
    try {
        read_whole_file(folder, name);
        return "";
    } catch (const FatalError& error) {
        return error.message;
    }
}

// Gives each test a fresh player folder inside its own fixture world. folder_ is built from world_
// and must stay declared after it.
class PlayerFiles : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }
    FixtureWorld world_;
    fs::path folder_ = world_.folder() / "player";
};

TEST_F(PlayerFiles, ThingsPlantedWhereASaveIsWrittenAreLeftAlone) {
    struct Planted {
        const char* what;
        void (*plant)(const fs::path& at, const fs::path& victim);
    };
    const Planted planted[] = {
        {"a symbolic link", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        {"a hard link", [](const fs::path& at, const fs::path& victim) { fs::create_hard_link(victim, at); }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    // Lies outside the player folder, so it is not in the listings. A save written through either
    // kind of link would change its contents.
    const fs::path victim = world_.folder() / "victim";
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        world_.write("victim", "precious");
        // Names next to the save that a writer might pick for its temporary file. Opening a FIFO
        // for writing could also block, as nobody reads it.
        for (const char* name : {"Tester.osv.new", "Tester.osv.tmp", "Tester.osv~"}) {
            p.plant(folder_ / name, victim);
        }
        const auto before = names_in(folder_);
        write_whole_file(folder_, "Tester.osv", "saved\r\n");
        EXPECT_EQ(read_file(folder_ / "Tester.osv"), "saved\r\n");
        EXPECT_EQ(read_file(victim), "precious");
        auto after = before;
        after.push_back("Tester.osv");
        // "Tester.osv" sorts before the longer names that begin with it, so adding it at the end
        // breaks the order names_in gives.
        std::sort(after.begin(), after.end());
        EXPECT_EQ(names_in(folder_), after) << "nothing left behind";
    }
}

TEST_F(PlayerFiles, ALinkAtTheSaveItselfIsReplacedNotWrittenThrough) {
    world_.write("victim", "precious");
    fs::create_symlink(world_.folder() / "victim", folder_ / "Tester.osv");
    write_whole_file(folder_, "Tester.osv", "saved\r\n");
    EXPECT_EQ(read_file(world_.folder() / "victim"), "precious");
    // symlink_status looks at the name itself. Plain status would follow a link to the victim, a
    // regular file, and pass wrongly.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / "Tester.osv")));
    EXPECT_EQ(read_file(folder_ / "Tester.osv"), "saved\r\n");
}

TEST_F(PlayerFiles, EveryNameTheFolderTakesCanBeSaved) {
    // A temporary name made by adding a suffix to the save's name would not fit here, so this
    // length also tests how the writer names its temporary file.
    const std::string longest(251, 'n');  // with ".osv", 255 bytes
    write_whole_file(folder_, longest + ".osv", "saved");
    EXPECT_EQ(read_whole_file(folder_, longest + ".osv"), "saved");
    try {
        // One byte more, 256 in all. The line after is reached only if nothing was thrown.
        write_whole_file(folder_, longest + "n.osv", "saved");
        ADD_FAILURE() << "a name too long for the folder was taken";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message, fatal::bad_file_name);
    }
    EXPECT_EQ(names_in(folder_), std::vector<std::string>{longest + ".osv"});
}

// Two games of one name saving at once: each save is whole, every read
// finds one of them whole, and neither game is refused.
TEST_F(PlayerFiles, GamesSavingAtOnceUnderOneNameNeverSpoilEachOther) {
    // Different letters and lengths make any mixture or cut visible: 4000 times 'b' equals
    // neither.
    const std::string first(4000, 'a');
    const std::string second(6000, 'b');
    // The save exists before the reader starts, so a read that finds it missing counts as broken.
    write_whole_file(folder_, "Tester.osv", first);
    std::atomic<int> failures{0};
    std::atomic<int> broken_reads{0};
    std::atomic<bool> writing{true};
    // Errors are counted inside the thread, because an exception leaving a std::thread's function
    // ends the whole program.
    const auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < 300; ++i) {
            try {
                write_whole_file(folder_, "Tester.osv", bytes);
            } catch (const FatalError&) {
                ++failures;
            }
        }
    };
    std::thread reader([&] {
        while (writing) {
            try {
                const std::string got = read_whole_file(folder_, "Tester.osv");
                broken_reads += got != first && got != second ? 1 : 0;
            } catch (const FatalError&) {
                ++broken_reads;
            }
        }
    });
    std::thread a(writer, first);
    std::thread b(writer, second);
    a.join();
    b.join();
    // Cleared only after both writers are done, so the reader runs alongside them to the end;
    // joining the reader before this would wait forever.
    writing = false;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(broken_reads, 0);
    EXPECT_EQ(names_in(folder_), std::vector<std::string>{"Tester.osv"});
}

TEST_F(PlayerFiles, WhatIsNoRegularFileReadsAsMissingAtOnce) {
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang. The link to
    // /dev/zero below leads to a file without an end, which could never be read whole.
    ASSERT_EQ(::mkfifo((folder_ / "config.omb").c_str(), 0600), 0);
    fs::create_directory(folder_ / "OMBRAK.DAT");
    fs::create_symlink("/dev/zero", folder_ / "world1.map");
    for (const char* name : {"config.omb", "OMBRAK.DAT", "world1.map", "missing.map"}) {
        EXPECT_EQ(read_message(folder_, name), fatal::file_not_found) << name;
    }
}

// Root reads every file, so the test reads as a user who may not.
TEST_F(PlayerFiles, AFileThatMayNotBeReadSaysSo) {
    world_.write("player/secret.osv", "saved");
    fs::permissions(folder_ / "secret.osv", fs::perms::none);
    if (::geteuid() != 0) {
        EXPECT_EQ(read_message(folder_, "secret.osv"), fatal::permission_denied);
        return;
    }
    // Only a child gives up root, since the change cannot be undone and the other tests run on in
    // this process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: it then runs no destructors or exit handlers and does
    // not print copied test output again. Its result goes back as the exit code.
    if (child == 0) {
        // The group goes first; once setuid has given up root, the process may no longer change
        // its group.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(!dropped ? 2 : read_message(folder_, "secret.osv") == fatal::permission_denied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another message; 2: could not become another user";
}

}  // namespace
