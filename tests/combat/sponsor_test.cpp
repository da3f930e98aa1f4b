/*
 * Plays a scripted new game on a fixture map and checks the sponsor scene by the text recorded at
 * each pause and by the final screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

TEST(SponsorScene, ShowsItsPictureAndLineThenPutsThePlayerAt16And52) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 11, 22, 'l');
    world.write_map("world1.map", rows);
    // Two pixels of index 4 and 9, the sponsor's buffer.
    world.write("vexa.spr", "0,0,2,16,1,2308");
    // The sprite's last word, 2308, is 9 * 256 + 4: low byte first, pixels 4 and 9.
    const auto run = run_scenario(new_game_keys + "{right} ", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.code_at(16, 52), '@') << run.dump();
    EXPECT_EQ(run.screen.mode, ScreenMode::MapMode);

    bool message = false;
    bool picture = false;
    // The two texts may stand in different pauses, so each is searched for in all of them.
    for (const auto& pause : run.pauses) {
        message = message || pause.find("And now, a message from our sponsor...\n") != std::string::npos;
        picture = picture || pause.find("Keep the dream alive! Support ASCII\ngames!\n") != std::string::npos;
    }
    EXPECT_TRUE(message);
    EXPECT_TRUE(picture);
}
