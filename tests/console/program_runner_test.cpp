#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/program_runner.h"
#include "tests/support/fixture_world.h"

TEST(ProgramRunner, CommandNamesBecomeTheGamesOwnPrograms) {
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
