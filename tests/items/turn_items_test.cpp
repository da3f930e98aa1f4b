#include <gtest/gtest.h>

#include "tests/items/item_scene.h"

namespace {

struct TurnItems : ::testing::Test, ItemScene {
    GameState after(const Pack& pack, const std::string& keys) {
        save(pack);
        return state_when_keys_run_out("yHero{enter}" + keys, world.folder());
    }
};

}  // namespace

// The load's redraw is the first turn step: the bonus is added there, but
// the status line printed before it still shows the old purse.
TEST_F(TurnItems, TheCarriedGoldKindCountsFiftyCoinsOnce) {
    Pack pack;
    pack.states = {{'$', 0}};
    auto run = play(pack, "");
    EXPECT_NE(run.row(22).find("Gold: 50 "), std::string::npos) << run.dump();
    run = play(pack, "..");
    EXPECT_NE(run.row(22).find("Gold: 100 "), std::string::npos) << run.dump();

    // Dropped, the kind is no longer carried and the 50 go again.
    pack.gold = 10;
    pack.item_count = 1;
    run = play(pack, "d${right}...");
    EXPECT_TRUE(paused_with(run, "You dropped label 36")) << run.dump();
    EXPECT_NE(run.row(22).find("Gold: 10 "), std::string::npos) << run.dump();
}

TEST_F(TurnItems, TheGoldBonusNeverWrapsThePurse) {
    Pack pack;
    pack.states = {{'$', 0}};
    pack.gold = 32767;
    EXPECT_EQ(after(pack, "").gold, 32767);
}

// One of bombs, pretzels and scrolls per turn, in that order; candles besides.
TEST_F(TurnItems, UsedUpKindsGoOneATurn) {
    Pack pack;
    pack.states = {{',', 0}, {'&', 0}, {')', 0}, {'i', 0}};
    pack.item_count = 5;
    const struct {
        const char* keys;
        float bomb, pretzel, scroll, candle, items;
    } turns[] = {{"", -1, 0, 0, -1, 5}, {".", -1, -1, 0, -1, 4}, {"..", -1, -1, -1, -1, 3}};
    for (const auto& t : turns) {
        const GameState g = after(pack, t.keys);
        EXPECT_EQ(g.symbol_state[','], t.bomb) << t.keys;
        EXPECT_EQ(g.symbol_state['&'], t.pretzel) << t.keys;
        EXPECT_EQ(g.symbol_state[')'], t.scroll) << t.keys;
        EXPECT_EQ(g.symbol_state['i'], t.candle) << t.keys;
        EXPECT_EQ(g.item_count, t.items) << t.keys;
    }
}
