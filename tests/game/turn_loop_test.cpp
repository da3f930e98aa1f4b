#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

TEST(TurnLoop, MonstersGoOnSteppingAfterAKeyTheMonsterPhaseTook) {
    // Every slot is placed on the one floor cell; the player, two cells away
    // on black cells, steps up beside it and waits.
    FixtureWorld world;
    std::vector<std::string> rows(20, std::string(64, 'a') + "q");
    put(rows, 5, 10, '.');
    put(rows, 5, 11, '0');
    put(rows, 5, 12, '0');
    world.write_map("level2.map", rows);
    world.write("viking.spr", "0,0,2,16,1,1028");
    world.write_save("Deep", {"level2.map", rows, 5, 12, 2});
    // The first second lets the monsters step, so the step key comes to the
    // monster phase's own poll, not to the wait's.
    const auto run = run_scenario("yDeep{enter}{wait 1}{left}{wait 20}", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.screen.mode, ScreenMode::PictureMode) << "the monster never stepped:\n" << run.dump();
}

TEST(TurnLoop, TheHealingCellHealsOneHitAfterTheStatusLinesOfEachTurn) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 10, 10, 'z');
    world.write_map("world1.map", rows);
    FixtureWorld::SavedPlace place{"world1.map", rows, 10, 10};
    place.hits = 53;
    world.write_save("P", place);
    // The turn step of the load heals first: its status line still shows 53.
    const auto loaded = run_scenario("yP{enter}", world.folder());
    EXPECT_NE(loaded.row(22).find(" Hits: 53 ( 55 )"), std::string::npos) << loaded.dump();
    const auto rested = run_scenario("yP{enter}.", world.folder());
    EXPECT_NE(rested.row(22).find(" Hits: 54 ( 55 )"), std::string::npos) << rested.dump();
    const auto full = run_scenario("yP{enter}....", world.folder());
    EXPECT_NE(full.row(22).find(" Hits: 55 ( 55 )"), std::string::npos) << full.dump();
}
