// The shipped world's labels, read on the message line as a player meets them.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"
#include "tools/world_check/rules.h"

// Declining the meadows' teleporter leaves its label showing; the step off it
// must leave a clean message line, not the label's tail.
TEST(ShippedLabels, SteppingOffTheMeadowsTeleporterLeavesNoTail) {
    FixtureWorld copy;
    for (const auto& [name, bytes] : read_world_folder(OMBRAK_WORLD_DIR)) {
        copy.write(name, bytes);
    }
    const std::string to_teleporter = new_game_keys + "{up}{up}" + repeat("{right}", 34) + repeat("{up}", 4);
    const ScenarioResult on_it = run_scenario(to_teleporter + "n", copy.folder());
    ASSERT_NE(on_it.row(21).find("teleporter"), std::string::npos) << on_it.dump();
    const ScenarioResult off_it = run_scenario(to_teleporter + "n{down}", copy.folder());
    EXPECT_EQ(off_it.row(21), "") << off_it.dump();
}
