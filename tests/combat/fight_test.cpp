/*
 * Plays fights by scripted keys and checks their screens, blows, rewards and endings. Some tests
 * run a whole scenario and read the screens it leaves; others use InProcess to stop just before a
 * scene, change the state and play on. How a fight goes depends on the keys and the clock, and the
 * same pair replays the same fight. Tests of chance outcomes therefore go through several clocks
 * and at the end require that the outcome came up at least once, since otherwise the checks inside
 * the loop might never have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/fatal_error.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// The game played in this process, so a test can set the state before a
// scene and read it after.
class InProcess {
public:
    InProcess(const std::string& keys, const std::filesystem::path& world, double clock)
        : trace_(std::tmpfile()), backend_(parse_key_script(keys), clock, stdout, trace_),
          console_(backend_, Folders{world, world, world}), game_(std::make_unique<Game>(Game{console_, GameState{}})) {}
    ~InProcess() { std::fclose(trace_); }
    InProcess(const InProcess&) = delete;
    InProcess& operator=(const InProcess&) = delete;

    // Runs scenes until the next one is `until` (not yet run); false when the
    // keys ran out first.
    bool run_until(Next until) {
        try {
            // The target is compared before a scene runs, so it stays pending: the next call
            // begins with it, and asking for the scene already pending returns true without
            // running anything. Reaching end_program stops the loop too, with false unless that
            // was the target.
            while (next_ != until && next_ != Next::end_program) {
                next_ = run_scene(next_, *game_);
            }
        } catch (const ProgramExit&) {
            return false;
        } catch (const FatalError& error) {
            ADD_FAILURE() << error.message;
            return false;
        }
        return next_ == until;
    }
    void run_out() { run_until(Next::end_program); }
    GameState& state() { return game_->state; }
    const Screen& screen() const { return console_.screen(); }
    // Every pause's screen so far, in one text.
    std::string pauses() const {
        // The backend writes to this same file. C wants a flush or a seek between writing and
        // reading, and reading up to the end puts the position back where the next pause belongs,
        // so this can be called in the middle of a game.
        std::fflush(trace_);
        std::string text;
        std::rewind(trace_);
        for (int ch = std::fgetc(trace_); ch != EOF; ch = std::fgetc(trace_)) {
            text.push_back(static_cast<char>(ch));
        }
        return text;
    }

private:
    // The order of declaration matters: the backend is built on the trace file, the console on the
    // backend and the game on the console, and members are initialized in this order whatever the
    // constructor's list says.
    std::FILE* trace_;
    HeadlessBackend backend_;
    Console console_;
    std::unique_ptr<Game> game_;
    Next next_ = Next::start_program;
};

// Cuts the trace at its marker lines: the text before a marker is one screen, and whatever follows
// the last marker is dropped. From A, marker, B, marker, C come the screens A and B.
std::vector<std::string> pause_screens(const std::string& trace) {
    std::vector<std::string> screens;
    std::size_t at = 0;
    for (std::size_t end = trace.find("=== pause", at); end != std::string::npos; end = trace.find("=== pause", at)) {
        screens.push_back(trace.substr(at, end - at));
        at = trace.find('\n', end) + 1;
    }
    return screens;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first map with a monster to the right of the starting place.
struct FightWorld : ::testing::Test {
    FixtureWorld world;
    void SetUp() override {
        auto rows = walled_map();
        put(rows, 11, 22, 'M');
        world.write_map("world1.map", rows);
        world.write("viking.spr", "0,0,2,16,1,1028");
    }
    const std::string into_the_monster = new_game_keys + "{right}";
    // Clocks of a few different fights.
    const std::vector<double> clocks{43200, 43211.37, 50000.5, 61234.01, 70000.99, 80001.23};
};

}  // namespace

TEST_F(FightWorld, TheScreenWaitsForLowerCaseFOrR) {
    // Gives the number of pauses up to the fight; the keys FRx{enter} must add none.
    const auto start = run_scenario(into_the_monster, world.folder());
    const auto run = run_scenario(into_the_monster + "FRx{enter}", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.screen.mode, ScreenMode::PictureMode);
    EXPECT_EQ(run.row(15), "      F)ight              HP: 55");
    EXPECT_EQ(run.row(17), "      R)un                MON: 77");  // 75 + 0 + 2 × level for the spare slot
    EXPECT_EQ(run.pauses.size(), start.pauses.size());
    // The picture, the panel's outlines and its palette entries.
    EXPECT_EQ(run.screen.pixel(98, 38), 4);
    EXPECT_EQ(run.screen.pixel(99, 38), 4);
    EXPECT_EQ(run.screen.pixel(20, 99), 16);
    EXPECT_EQ(run.screen.pixel(21, 100), 17);
    EXPECT_EQ(run.screen.pixel(22, 101), 15);
    EXPECT_EQ(run.screen.pixel(23, 102), 17);
    EXPECT_EQ(run.screen.pixel(100, 130), 0);
    EXPECT_EQ(run.screen.palette[13], (Rgb6{0, 0, 40}));
    EXPECT_EQ(run.screen.palette[17], (Rgb6{41, 41, 46}));
}

TEST(WalkingIntoAMonster, StartsTheFightOnlyInTheKeysDirection) {
    struct Case {
        const char* key;
        int row, column;  // of the "M", beside the start at row 11, column 21
    };
    const Case cases[] = {{"{up}", 10, 21}, {"{down}", 12, 21}, {"{right}", 11, 22}, {"{left}", 11, 20}};
    for (const auto& c : cases) {
        FixtureWorld world;
        auto rows = walled_map();
        put(rows, c.row, c.column, 'M');
        world.write_map("world1.map", rows);
        world.write("viking.spr", "0,0,2,16,1,1028");
        for (const auto& other : cases) {
            const auto run = run_scenario(new_game_keys + other.key, world.folder());
            const bool fights = run.screen.mode == ScreenMode::PictureMode;
            // Comparing addresses asks whether both loops stand at the same entry. That works
            // because both take the cases by reference; a copy would have an address of its own,
            // and no key would be expected to fight.
            EXPECT_EQ(fights, &other == &c) << c.key << " with " << other.key << "\n" << run.dump();
        }
    }
}

TEST_F(FightWorld, TheSameKeysAndClockReplayTheSameFight) {
    const std::string keys = into_the_monster + repeat("rf", 20);
    const auto first = run_scenario(keys, world.folder(), 45678.9);
    const auto again = run_scenario(keys, world.folder(), 45678.9);
    EXPECT_EQ(first.pauses, again.pauses);
    EXPECT_EQ(first.screen_text, again.screen_text);
}

TEST_F(FightWorld, TheFirstFightsBlowsAreThoseOfANewCharacter) {
    // Bonus 0, armour 0, level 1: a graze takes 12, a hit 12 and a smash 13.
    int grazes = 0, hits = 0, smashes = 0;
    for (const double clock : clocks) {
        const auto run = run_scenario(into_the_monster + repeat("f", 40), world.folder(), clock);
        // A message can stay on the screen over several pauses and be counted more than once, so
        // the totals are only compared with 0.
        for (const auto& screen : run.pauses) {
            grazes += has(screen, "He grazed you for 12 damage.\n") ? 1 : 0;
            hits += has(screen, "You are hit for 12 damage.\n") ? 1 : 0;
            smashes += has(screen, "You are SMASHED!  13 damage!\n") ? 1 : 0;
            for (const char* other : {"He grazed you for", "You are hit for", "You are SMASHED!"}) {
                if (has(screen, other)) {
                    EXPECT_TRUE(has(screen, " 12 damage.\n") || has(screen, " 13 damage!\n")) << screen;
                }
            }
        }
    }
    EXPECT_GT(grazes, 0);
    EXPECT_GT(hits, 0);
    EXPECT_GT(smashes, 0);
}

TEST_F(FightWorld, TheFirstWinGivesExperienceGoldAndALevel) {
    bool won = false;
    for (const double clock : clocks) {
        InProcess game(into_the_monster + repeat("f", 40), world.folder(), clock);
        game.run_out();
        const auto& g = game.state();
        if (g.exp == 0) {
            continue;  // this fight was lost
        }
        won = true;
        EXPECT_EQ(g.exp, 8);
        EXPECT_EQ(g.char_level, 2);
        EXPECT_EQ(g.gold, 53);  // 50 + (5 × 1 + depth 1) ÷ 2
        const float h = g.max_hits - 62;  // 55 + h + level 2 + (5 − armour 0)
        EXPECT_GE(h, 1);
        EXPECT_LE(h, 10);
        EXPECT_EQ(g.hits, g.max_hits);
        // The 1.5 × 3 leaves a half, and nearbyint by default takes halves to the even number:
        // with h = 3 the sum 20.5 becomes 20, with h = 4 the sum 21.5 becomes 22. std::round would
        // give 21 in the first case.
        EXPECT_EQ(g.exp_next, static_cast<int>(std::nearbyint(5 + 1.5f * 3 + 8 + h)));
        EXPECT_TRUE(has(game.pauses(), "Hits increased to  " + std::to_string(static_cast<int>(g.max_hits)) + "\n"));
        EXPECT_TRUE(has(game.pauses(), "Experience increased to 8 and gold to 53 .\n"));
        for (std::size_t slot = 1; slot <= 5; ++slot) {
            EXPECT_EQ(g.monster_strength[slot], 94);
        }
        // The spare slot 0 of a walked-into "M" is spent; the monsters are placed anew.
        EXPECT_EQ(g.symbol_state[0], 10);
        EXPECT_EQ(g.monster_count, 4);
        EXPECT_EQ(g.monsters_placed, 100);
        // The grid's second index is one less than the column given to put: the "M" put at column
        // 22 is map_grid[11][21].
        EXPECT_EQ(g.map_grid[11][21], '.');
        EXPECT_EQ(game.screen().mode, ScreenMode::MapMode);
    }
    EXPECT_TRUE(won);
}

TEST_F(FightWorld, ABlowBelowOneWinsAtOnceAndAWeaponGainsDamage) {
    InProcess game(into_the_monster + repeat("f", 20), world.folder(), 43200);
    ASSERT_TRUE(game.run_until(Next::fight));
    // The monster starts with 77 and the weakest blow with this weapon takes 86, so whichever blow
    // lands first leaves it below 1: 77 - 86 = -9.
    game.state().damage = game.state().base_damage = 80;  // a strong weapon in the light
    game.state().weapon_wielded = 1;
    game.run_out();
    EXPECT_EQ(game.state().damage, 81);
    EXPECT_EQ(game.state().base_damage, 81);
    const auto screens = pause_screens(game.pauses());
    // The number of screens stands for "not found", and only the first match is kept. A blow that
    // never shows fails the comparison below, as victory can't be larger than that number.
    std::size_t blow = screens.size();
    std::size_t victory = screens.size();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (blow == screens.size() && (has(screens[i], "You grazed for 86 damage.") || has(screens[i], "You hit for 105 damage.") ||
                                       has(screens[i], "SOLID BLOW!  115 damage!"))) {
            blow = i;
        }
        if (victory == screens.size() && has(screens[i], "You are victorious!")) {
            victory = i;
        }
    }
    ASSERT_LT(blow, victory) << game.pauses();
    for (std::size_t i = blow; i < victory; ++i) {
        EXPECT_FALSE(has(screens[i], "The Monster attacks:")) << screens[i];
    }
    EXPECT_TRUE(has(game.pauses(), "Damage up 1"));
}

TEST_F(FightWorld, AWinInTheDarkKeepsTheWeaponsDamage) {
    InProcess game(into_the_monster + repeat("f", 60), world.folder(), 43200);
    ASSERT_TRUE(game.run_until(Next::fight));
    game.state().hits = game.state().max_hits = 5000;  // lives through the long fight
    // With damage and base_damage set apart, the test can tell which one the win builds on: 80 + 1
    // = 81, where a value taken from damage would be 2.
    game.state().damage = 1;  // no candle below the third level
    game.state().base_damage = 80;
    game.state().weapon_wielded = 1;
    game.run_out();
    ASSERT_TRUE(has(game.pauses(), "Damage up 1"));
    EXPECT_EQ(game.state().base_damage, 81);
}

TEST_F(FightWorld, SurprisesAndFailedRunsAreAnsweredByTheMonster) {
    bool surprised = false;
    bool stuck = false;
    for (const double clock : clocks) {
        const auto run = run_scenario(into_the_monster + repeat("fr", 20), world.folder(), clock);
        for (std::size_t i = 0; i < run.pauses.size(); ++i) {
            for (const char* lost_turn : {"You are surprised!", "You were not successful..."}) {
                // The same message on the screen before means the same lost turn still showing,
                // already judged at its first screen.
                if (!has(run.pauses[i], lost_turn) || (i > 0 && has(run.pauses[i - 1], lost_turn))) {
                    continue;
                }
                // The next screen that has moved on shows the monster's blow.
                std::size_t next = i + 1;
                while (next < run.pauses.size() && has(run.pauses[next], lost_turn)) {
                    ++next;
                }
                // The keys may run out on the lost turn itself; then there is no later screen to
                // judge.
                if (next < run.pauses.size()) {
                    EXPECT_TRUE(has(run.pauses[next], "The Monster attacks:")) << run.pauses[next];
                }
                // lost_turn is a plain pointer, so it is compared as a string_view, by its
                // characters and not its address.
                surprised = surprised || std::string_view(lost_turn) == "You are surprised!";
                stuck = stuck || std::string_view(lost_turn) == "You were not successful...";
            }
        }
    }
    EXPECT_TRUE(surprised);
    EXPECT_TRUE(stuck);
}

TEST_F(FightWorld, RunningAwayKeepsTheMonsterAsItWas) {
    bool ran = false;
    for (const double clock : clocks) {
        InProcess game(into_the_monster + repeat("r", 10), world.folder(), clock);
        game.run_out();
        if (!has(game.pauses(), "You ran away successfully...")) {
            continue;
        }
        ran = true;
        const auto& g = game.state();
        // Only r is pressed in the fight, so the monster must still have the 77 it began with.
        EXPECT_EQ(g.monster_strength[0], 77);
        EXPECT_EQ(g.map_grid[11][21], 'M');
        EXPECT_EQ(g.player_col, 21);
        EXPECT_EQ(game.screen().mode, ScreenMode::MapMode);
    }
    EXPECT_TRUE(ran);
}

TEST_F(FightWorld, DyingAsksToPlayAgainWithoutAPicture) {
    InProcess game(into_the_monster + repeat("f", 30), world.folder(), 43200);
    ASSERT_TRUE(game.run_until(Next::fight));
    // The lightest blow takes 12, so the first one to land kills.
    game.state().hits = 1;
    game.state().max_hits = 1;
    // Stops before the end-of-game scene runs, so the death message must come from the fight
    // itself.
    ASSERT_TRUE(game.run_until(Next::end_of_game));
    EXPECT_TRUE(has(game.pauses(), "Alas, you have died..."));
    game.run_out();
    EXPECT_EQ(game.screen().mode, ScreenMode::PictureMode);
    // The trap picture in the end-of-game tests has colour 4 at this pixel; 0 fits a screen
    // without it. The P below begins the prompt to play again.
    EXPECT_EQ(game.screen().pixel(15, 15), 0);
    EXPECT_EQ(game.screen().cell(15, 1).code, 'P');
}

TEST(DungeonFight, AMonsterThatReachesThePlayerStartsTheFight) {
    // One floor cell where every slot is placed, the player beside it.
    FixtureWorld world;
    std::vector<std::string> rows(20, std::string(64, 'a') + "q");
    put(rows, 5, 10, '.');
    put(rows, 5, 11, '0');
    world.write_map("level2.map", rows);
    world.write("viking.spr", "0,0,2,16,1,1028");
    world.write_save("Deep", {"level2.map", rows, 5, 11, 2});
    // No key moves the player; the wait gives the monsters time to step, so the fight has to come
    // from them.
    const auto run = run_scenario("yDeep{enter}{wait 10}", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.screen.mode, ScreenMode::PictureMode) << run.dump();
    // A plain 75 has none of the spare slot's 2 × level in it, so the opponent is one of the
    // placed monsters.
    EXPECT_EQ(run.row(17), "      R)un                MON: 75");
}

TEST(DungeonFight, AKeyTypedBeforeTheMonstersStepIsKept) {
    FixtureWorld world;
    auto rows = walled_map();
    world.write_map("level2.map", rows);
    world.write_save("Deep", {"level2.map", rows, 10, 40, 2});
    const auto run = run_scenario("yDeep{enter}{right}", world.folder());
    ASSERT_EQ(run.status, 3) << run.dump();
    EXPECT_EQ(run.code_at(10, 41), '@') << run.dump();
}

TEST_F(FightWorld, RewardsStopAtTheEndsOfTheirRanges) {
    InProcess game(into_the_monster + repeat("f", 20), world.folder(), 43200);
    ASSERT_TRUE(game.run_until(Next::fight));
    auto& g = game.state();
    g.damage = 80;
    g.exp = 2'000'000'000;
    g.exp_next = 2'100'000'000;
    // The first win brings 3 gold, and 32766 + 3 = 32769 would pass the limit of 32767.
    g.gold = 32766;
    game.run_out();
    EXPECT_EQ(g.exp, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(g.exp_next, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(g.gold, 32767);
    EXPECT_EQ(g.char_level, 2);
    EXPECT_TRUE(has(game.pauses(), "Experience increased to 2147483647 and gold to 32767 ."));
}
