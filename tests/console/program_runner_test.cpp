/*
 * Checks how a command name from the game becomes a program in the programs folder and how that
 * program is run. Small shell scripts stand in for the programs and leave marker files, which show
 * whether a script ran and in which folder. One test calls the runner directly, the other goes
 * through the console and its music setting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/console.h"
#include "console/program_runner.h"
#include "tests/support/fixture_world.h"
#include "tests/support/stepped_backend.h"

TEST(ProgramRunner, CommandNamesBecomeTheGamesOwnPrograms) {
    // A trailing carriage return and the .exe ending are dropped, the ending in either case. A
    // name with a path in it, or with nothing left, gives an empty string.
    EXPECT_EQ(program_name_of("tune4.exe\r"), "tune4");
    EXPECT_EQ(program_name_of("sbmidi.EXE"), "sbmidi");
    EXPECT_EQ(program_name_of("exp.exe"), "exp");
    EXPECT_EQ(program_name_of("../bin/sh"), "");
    EXPECT_EQ(program_name_of("\r"), "");
}

TEST(ProgramRunner, RunsInTheWorldFolderWaitsAndSkipsWhatIsMissing) {
    FixtureWorld programs;
    FixtureWorld world;
    const auto script = programs.folder() / "exp";
    {
        std::ofstream file(script);
        // The sleep makes a call that does not wait return before the marker exists. The marker's
        // relative path shows which folder the script was started in.
        file << "#!/bin/sh\nsleep 0.2\necho ran > marker\necho noise\necho more noise >&2\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    run_game_program(programs.folder(), world.folder(), "exp.exe\r");
    // Waited for: the file is there as soon as the call returns.
    EXPECT_TRUE(std::filesystem::exists(world.folder() / "marker"));
    EXPECT_FALSE(std::filesystem::exists(programs.folder() / "marker"));
    EXPECT_NO_THROW(run_game_program(programs.folder(), world.folder(), "fight.exe"));
    EXPECT_NO_THROW(run_game_program(programs.folder(), world.folder(), "/bin/true"));
}

namespace {

class ProgramsBackend : public SteppedBackend {
public:
    bool runs_programs() const override { return true; }
};

}  // namespace

TEST(ProgramRunner, WithoutMusicNeitherTheDriverNorAThemePlayerRuns) {
    FixtureWorld programs;
    FixtureWorld world;
    for (const char* name : {"sbmidi", "tune1", "tune7", "exp"}) {
        const auto script = programs.folder() / name;
        std::ofstream(script) << "#!/bin/sh\ntouch ran-" << name << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    for (const bool music : {true, false}) {
        ProgramsBackend backend;
        // The last field is the music switch: when it is off, sbmidi and the tune scripts must not
        // start, but exp still must.
        Console con(backend, Folders{world.folder(), world.folder(), programs.folder(), "", music});
        con.run_program("sbmidi.exe");
        con.play_theme(1);
        con.play_theme(7);
        con.run_program("exp.exe");
        for (const char* name : {"sbmidi", "tune1", "tune7"}) {
            const auto marker = world.folder() / (std::string("ran-") + name);
            EXPECT_EQ(std::filesystem::exists(marker), music) << name << (music ? " with" : " without") << " music";
            // The round with music comes first, so its markers must go or the round without music
            // would find them.
            std::filesystem::remove(marker);
        }
        EXPECT_TRUE(std::filesystem::exists(world.folder() / "ran-exp")) << "the packager's extras run either way";
        std::filesystem::remove(world.folder() / "ran-exp");
    }
}
