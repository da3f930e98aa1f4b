/*
 * Plays whole games by scripted keys up to the player's death and checks what follows: the
 * picture, the prompt to play again with its two answers, the errors of a broken picture file and
 * the outside program. The trap or monster stands right beside the player, so death is one step or
 * one fight away. The exit status tells the endings apart: 3 when the keys run out while the game
 * still waits, 0 after the goodbye, 1 after a fatal error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// A world whose first map has a trap to the right of the starting place.
struct TrapWorld : ::testing::Test {
    FixtureWorld world;
    void SetUp() override {
        auto rows = walled_map();
        put(rows, 11, 22, 'x');
        world.write_map("world1.map", rows);
        world.write("trap.spr", "0\r\n0\r\n2\r\n8\r\n1\r\n4\r\n");
    }
    // The player starts at row 11, column 21, so one step right lands on the trap.
    const std::string trap_death = new_game_keys + "{right}";
};

}  // namespace

TEST_F(TrapWorld, TheTrapShowsItsPictureAndAsksToPlayAgain) {
    const auto run = run_scenario(trap_death + "YN", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    ASSERT_FALSE(run.pauses.empty());
    EXPECT_NE(run.pauses.back().find("You triggered a trap! You die!..."), std::string::npos) << run.pauses.back();
    EXPECT_EQ(run.screen.mode, ScreenMode::PictureMode);
    EXPECT_EQ(run.screen.pixel(15, 15), 4);
    EXPECT_EQ(run.screen.pixel(16, 15), 0);
    // Upper case is no answer: the prompt still stands.
    EXPECT_EQ(run.row(15), "Play again? (y/n):") << run.dump();
}

TEST_F(TrapWorld, NoEndsWithTheGoodbye) {
    const auto run = run_scenario(trap_death + "n", world.folder());
    ASSERT_EQ(run.status, 0) << run.dump();
    EXPECT_EQ(run.row(15), "Play again? (y/n):n");
    EXPECT_EQ(run.row(16), "");
    EXPECT_EQ(run.row(17), "Ok, have a nice day! :)");
}

TEST_F(TrapWorld, YesStartsANewGameWithNewValues) {
    const auto first = run_scenario(new_game_keys, world.folder());
    // The y asks for another game, the n answers its question about a saved one, and the name
    // follows.
    const auto run = run_scenario(trap_death + "yn" + "Again{enter}", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.row(22), first.row(22));
    EXPECT_EQ(run.row(23), first.row(23));
    EXPECT_EQ(run.code_at(11, 21), '@');
    bool title_again = false;
    for (const auto& pause : run.pauses) {
        title_again = title_again || pause.find("Are you playing a saved game <y/n>:n") != std::string::npos;
    }
    EXPECT_TRUE(title_again);
}

TEST_F(TrapWorld, BrokenDeathPicturesEndInAFatalError) {
    // Each variant spoils the picture from SetUp in one value: the last one missing, 3000 for the
    // 2, 2560 for the 8.
    for (const auto& [bytes, message] : {std::pair<std::string, std::string>{"0\r\n0\r\n2\r\n8\r\n1\r\n", "Input past end of file"},
                                         {"0,0,3000,8,1,4", "Subscript out of range"},
                                         {"0,0,2,2560,1,4", "Illegal function call"}}) {
        world.write("trap.spr", bytes);
        const auto run = run_scenario(trap_death, world.folder());
        EXPECT_EQ(run.status, 1) << bytes;
        EXPECT_NE(run.screen_text.find(message), std::string::npos) << run.dump();
    }
    world.remove("trap.spr");
    const auto missing = run_scenario(trap_death, world.folder());
    EXPECT_NE(missing.screen_text.find("File not found"), std::string::npos) << missing.dump();
}

TEST(EndOfGame, OnlyADeathWithoutAPictureRunsTheOutsideProgram) {
    // A dying character beside a monster and a trap: "f" fights, {right} steps.
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 10, 21, 'M');
    put(rows, 11, 22, 'x');
    world.write_map("world1.map", rows);
    world.write("viking.spr", "0,0,2,16,1,1028");
    world.write("trap.spr", "0,0,2,8,1,4");
    // The script leaves a file as its trace. Its name is relative, so it appears where the test
    // looks only if the script runs in the world folder.
    world.write("death", "#!/bin/sh\ntouch death-ran\n");
    std::filesystem::permissions(world.folder() / "death", std::filesystem::perms::owner_all);
    FixtureWorld::SavedPlace place{"world1.map", rows, 11, 21};
    place.hits = 1;
    world.write_save("Frail", place);
    const struct {
        std::string keys;
        bool runs;
    } deaths[] = {{"{right}", false}, {"{up}" + repeat("f", 40), true}};
    for (const auto& death : deaths) {
        // A file left by one death would count for the next.
        world.remove("death-ran");
        const GameState g = state_when_keys_run_out("yFrail{enter}" + death.keys, world.folder(), true);
        // Each death is proved by its own mark, death_cause 1 for the trap and hits below 1 for
        // the fight, so a player who survived can't pass for a death that ran nothing.
        EXPECT_TRUE(death.runs ? g.hits < 1 : g.death_cause == 1) << death.keys;
        EXPECT_EQ(std::filesystem::exists(world.folder() / "death-ran"), death.runs) << death.keys;
    }
}
