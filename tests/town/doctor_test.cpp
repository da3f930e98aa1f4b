/*
 * Visits the doctor once with exactly the 500 coins he asks and once with a coin less, and checks
 * the paused scenes, the player's place and the status row afterwards.
 */
#include <gtest/gtest.h>

#include "tests/town/shop_visit.h"

namespace {

struct Doctor : ::testing::Test, ShopVisit {
    Doctor() : ShopVisit('n') {}
};

const std::string offer = "The doctor says:\n\n'I can heal you for 500 coins.'\n\n(A)ccept or (R)eject\n";

}  // namespace

TEST_F(Doctor, HealsForAllOf500GoldAndStepsLeftOfTheDoor) {
    const auto run = visit({.gold = 500, .hits = 12, .max_hits = 60}, "ya");
    const int healed = pause_with(run, "You are fully healed...");
    ASSERT_GE(healed, 0) << run.dump();
    const std::string& scene = pause_screen(run, healed);
    EXPECT_NE(scene.find("\n\n\n\n\n\n\n\n\n" + offer + "\nYou are fully healed...\n"), std::string::npos) << scene;
    EXPECT_EQ(run.rows.size(), 25u);
    EXPECT_EQ(run.code_at(11, 21), '@') << run.dump();
    // The fee takes the whole purse, 500 to 0, and the hits rise from 12 to their maximum of 60.
    EXPECT_NE(run.row(22).find("Hits: 60 ( 60 ) Gold: 0 "), std::string::npos) << run.row(22);
}

TEST_F(Doctor, With499GoldRefusesShowsTheSceneAgainAndLetsThePlayerGo) {
    // Upper-case letters and other keys do nothing.
    const auto run = visit({.gold = 499, .hits = 12}, "yARxar");
    const int refused = pause_with(run, "The clerk says: 'You don't have enough\nmoney!'");
    ASSERT_GE(refused, 0) << run.dump();
    EXPECT_NE(run.pauses[static_cast<std::size_t>(refused)].find("=== pause 2"), std::string::npos);
    // The whole scene again, then the rejection.
    const int rejected = pause_with(run, "'Ok, come back when you have the cash!'");
    // A rejection that never showed gives -1 and fails here too, before the index is used.
    ASSERT_GT(rejected, refused);
    EXPECT_NE(pause_screen(run, rejected).find(offer + "\n'Ok, come back when you have the cash!'"), std::string::npos)
        << pause_screen(run, rejected);
    // The redrawn scene must no longer show the refusal.
    EXPECT_EQ(pause_screen(run, rejected).find("enough"), std::string::npos);
    EXPECT_EQ(run.code_at(11, 21), '@') << run.dump();
    EXPECT_NE(run.row(22).find("Hits: 12 ( 55 ) Gold: 499 "), std::string::npos) << run.row(22);
}
