/*
 * Runs monster_phase on a hand-built dungeon screen, with a simulated clock and key queue in place
 * of real input. MonsterField fills map and screen with walls; a test opens cells, places monsters
 * and runs one phase on game. A key ends the phase with an empty result and lands in last_key,
 * while meeting the player gives Next::fight and puts the monster's slot in fight_monster. The
 * rolls are seeded from the clock, so first_step_roll and time_rolling can tell or choose the
 * first direction by the start time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/monsters.h"
#include "console/clock_reading.h"
#include "console/console.h"
#include "console/random_numbers.h"
#include "game/game.h"
#include "tests/support/stepped_backend.h"

namespace {

// Seconds into the day: 12 * 3600, noon.
constexpr double start = 43200;

// A dungeon screen of walls ("#" on screen, "a" in the map) with the cells
// a test opens, and monsters placed by hand.
struct MonsterField {
    explicit MonsterField(std::vector<SteppedBackend::Press> presses = {}) : backend(std::move(presses), start) {
        con.set_screen_mode(ScreenMode::MapMode);
        auto& g = game->state;
        g.depth = 2;
        g.config_delay = 3000;
        g.monster_count = 1;
        // Counts as already placed, so the phase keeps the monsters a test sets by hand. Setting
        // this to 0 makes it place them itself.
        g.monsters_placed = 5;
        for (int row = 1; row <= 20; ++row) {
            // Rows of map_grid are numbered as on the screen, from 1, but columns within a row
            // string start at 0. All 80 characters must be there before show writes to column - 1.
            g.map_grid[static_cast<std::size_t>(row)] = std::string(80, 'a');
            con.locate(row, 1);
            con.set_colour(7);
            con.print_text_inline(std::string(80, '#'));
        }
    }
    // Shows a glyph and stores its map character.
    void show(int row, int column, char glyph) {
        con.locate(row, column);
        con.set_colour(6);
        con.print_text_inline(std::string(1, glyph));
        // The player stands only on the screen: show(20, 10, '@') prints the glyph there but
        // stores floor in map_grid[20][9].
        game->state.map_grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)] =
            glyph == '@' ? '.' : glyph;
    }
    // Slots count from 1. The cell becomes floor on screen and in the map; the 'M' appears only
    // once the phase draws it.
    void monster_at(int slot, int row, int column) {
        game->state.monster_row[static_cast<std::size_t>(slot)] = static_cast<float>(row);
        game->state.monster_col[static_cast<std::size_t>(slot)] = static_cast<float>(column);
        show(row, column, '.');
    }

    // The order matters: con is built on backend and game on con, so each must be declared after
    // the one it uses.
    SteppedBackend backend;
    Console con{backend, Folders{}};
    std::unique_ptr<Game> game = std::make_unique<Game>(Game{con, GameState{}});
};

// The first step roll of a phase that begins with the clock at time.
int first_step_roll(double time) {
    RandomNumbers numbers;
    numbers.seed(static_cast<double>(clock_reading(time)));
    // Gives 1 to 5: a unit value of 0.5 becomes floor(2.5) + 1 = 3. The seed must come from the
    // same clock reading as the phase's, or the forecast is worthless.
    return static_cast<int>(std::floor(numbers.next_unit() * 5.0f)) + 1;
}

}  // namespace

TEST(Monsters, NothingHappensOnTheSurfaceOrInTheCity) {
    for (const float depth : {0.0f, 1.0f}) {
        MonsterField field;
        field.game->state.depth = depth;
        field.game->state.monsters_placed = 0;
        field.game->state.last_key = "k";
        // The screen's version and the clock together show that the phase neither drew nor waited.
        const auto version = field.con.screen().version;
        EXPECT_FALSE(monster_phase(*field.game));
        EXPECT_EQ(field.backend.now(), start);
        EXPECT_EQ(field.con.screen().version, version);
        EXPECT_EQ(field.game->state.monsters_placed, 0);
        EXPECT_EQ(field.game->state.last_key, "k");
    }
}

// The first hundredth from the start whose first step roll is the direction.
double time_rolling(int direction) {
    // The direction must lie in 1 to 5, or the loop has no end. Adding 0.01 repeatedly drifts a
    // little, which does no harm because the very same double later starts the backend's clock.
    double time = start;
    while (first_step_roll(time) != direction) {
        time += 0.01;
    }
    return time;
}

TEST(Monsters, StepOnlyOntoShownFloorAndNeverIntoTheOuterRowsAndColumns) {
    struct Case {
        int row, column;            // the monster
        int direction;              // its roll: 1 up, 2 down, 3 right, 4 left
        // For a monster at row 3 rolling 1 this is row 2, which it may enter; from row 2 it would
        // be row 1, an outer row. In the last two cases the roll looks at row 0 or column 0
        // instead, and this is merely some open floor next to the monster.
        int open_row, open_column;  // the cell it looks at
        char shown;
        bool moves;
    };
    const Case cases[] = {
        {2, 10, 1, 1, 10, '.', false},  {3, 10, 1, 2, 10, '.', true},  {19, 10, 2, 20, 10, '.', false},
        {18, 10, 2, 19, 10, '.', true}, {5, 79, 3, 5, 80, '.', false}, {5, 78, 3, 5, 79, '.', true},
        {5, 2, 4, 5, 1, '.', false},    {5, 3, 4, 5, 2, '.', true},    {5, 10, 3, 5, 11, '$', false},
        {1, 1, 1, 1, 2, '.', false},  // looks above the screen
        {1, 1, 4, 2, 1, '.', false},  // looks left of it
    };
    for (const auto& c : cases) {
        MonsterField field;
        // Assigning replaces the contents of the same object, so con, built on it earlier, sees
        // the new time. The key typed next is already waiting, which limits the phase to one step.
        field.backend = SteppedBackend({}, time_rolling(c.direction));
        field.backend.type("k");
        field.monster_at(1, c.row, c.column);
        field.show(c.open_row, c.open_column, c.shown);
        EXPECT_FALSE(monster_phase(*field.game));
        const auto& g = field.game->state;
        const int row = static_cast<int>(g.monster_row[1]);
        const int column = static_cast<int>(g.monster_col[1]);
        const bool moved = row != c.row || column != c.column;
        EXPECT_EQ(moved, c.moves) << c.row << "," << c.column << " rolling " << c.direction;
        EXPECT_EQ(field.con.char_at(row, column), 'M');
        EXPECT_EQ(g.last_key, "k");
        // The cursor has gone past slot 1, so the monster had its turn even where it did not move.
        EXPECT_EQ(g.monster_cursor, 2);
        if (moved) {
            EXPECT_EQ(row, c.open_row);
            EXPECT_EQ(column, c.open_column);
            // The cell left is floor again, on the screen and in the map.
            EXPECT_EQ(field.con.char_at(c.row, c.column), '.');
            EXPECT_EQ(g.map_grid[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column - 1)], '.');
        }
    }
}

TEST(Monsters, TheyWanderInTimeWhileNoKeyComes) {
    // The key comes after a minute, leaving time for many steps. Rows 7 and 9 stay walls, so the
    // monster can only go left or right along row 8.
    MonsterField field({{start + 60, "k"}});
    field.monster_at(1, 8, 30);
    for (int column = 2; column <= 79; ++column) {
        field.show(8, column, '.');
    }
    EXPECT_FALSE(monster_phase(*field.game));
    EXPECT_NE(field.game->state.monster_col[1], 30);
    EXPECT_EQ(field.game->state.monster_row[1], 8);
    EXPECT_EQ(field.game->state.last_key, "k");
}

TEST(Monsters, AMonsterBoxedInByItemsStaysPutWhileTheyWait) {
    // Minutes of waiting: it never enters an item's cell or a wall.
    MonsterField field({{start + 120, "k"}});
    field.monster_at(1, 8, 30);
    for (const auto& [row, column, glyph] : {std::tuple{7, 30, '$'}, {9, 30, '!'}, {8, 31, ','}, {8, 29, '('}}) {
        field.show(row, column, glyph);
    }
    EXPECT_FALSE(monster_phase(*field.game));
    EXPECT_EQ(field.game->state.monster_row[1], 8);
    EXPECT_EQ(field.game->state.monster_col[1], 30);
    // Shows that the phase really lasted until the key; a phase that returned at once would also
    // leave the monster in place.
    EXPECT_GT(field.backend.now(), start + 119);
}

TEST(Monsters, ARollOfFiveNeverMeetsThePlayerEveryOtherDirectionDoes) {
    // The player's glyph on all four sides: only the roll decides.
    int fives = 0;
    int others = 0;
    for (int hundredths = 0; hundredths < 40; ++hundredths) {
        // Each hundredth is another clock reading and so another seed, which gives the loop a mix
        // of rolls.
        const double time = start + hundredths / 100.0;
        MonsterField field;
        field.backend = SteppedBackend({}, time);
        field.backend.type("k");
        field.monster_at(1, 8, 30);
        for (const auto& [row, column] : {std::pair{7, 30}, {9, 30}, {8, 31}, {8, 29}}) {
            field.show(row, column, '@');
        }
        const int roll = first_step_roll(time);
        const auto next = monster_phase(*field.game);
        if (roll == 5) {
            ++fives;
            EXPECT_FALSE(next) << time;
            EXPECT_EQ(field.game->state.last_key, "k");
        } else {
            ++others;
            // Stops the test here if there is no result, since the next check dereferences it.
            ASSERT_TRUE(next) << time;
            EXPECT_EQ(*next, Next::fight);
            EXPECT_EQ(field.game->state.fight_monster, 1);
        }
    }
    // Without these two counts the test could pass with one of the branches never taken.
    EXPECT_GT(fives, 0);
    EXPECT_GT(others, 0);
}

TEST(Monsters, MeetThePlayerInRowTwentyFromRowNineteen) {
    // The key after ten minutes is only a stop, so that a phase that misses the player still ends.
    // Monster 1 is walled in and cannot interfere.
    MonsterField field({{start + 600, "k"}});
    field.game->state.monster_count = 2;
    field.monster_at(1, 3, 3);
    field.monster_at(2, 19, 10);
    field.show(20, 10, '@');
    const auto next = monster_phase(*field.game);
    ASSERT_TRUE(next);
    EXPECT_EQ(field.game->state.fight_monster, 2);
    // Row 20 is closed to steps, yet the player is met there: the monster fights from row 19
    // without moving.
    EXPECT_EQ(field.game->state.monster_row[2], 19);
    EXPECT_EQ(field.con.char_at(19, 10), 'M');
}

TEST(Monsters, PlacementUsesFloorOfEachRectangleAndSkipsOneWithout) {
    // The only floor lies outside slot 4's rectangle (columns 1 to 33).
    MonsterField field;
    // Zero makes the phase place monsters. It fills slots up to 5 although monster_count is 3,
    // which here limits only the drawing.
    field.game->state.monsters_placed = 0;
    field.game->state.monster_count = 3;
    field.show(7, 40, '.');
    field.backend.type("k");
    EXPECT_FALSE(monster_phase(*field.game));
    const auto& g = field.game->state;
    EXPECT_EQ(g.monsters_placed, 5);
    for (const int slot : {1, 2, 3, 5}) {
        EXPECT_EQ(g.monster_row[static_cast<std::size_t>(slot)], 7) << slot;
        EXPECT_EQ(g.monster_col[static_cast<std::size_t>(slot)], 40) << slot;
    }
    // A slot that finds no floor in its rectangle stays at 0, 0, and placement goes on with slot
    // 5.
    EXPECT_EQ(g.monster_row[4], 0);
    EXPECT_EQ(g.monster_col[4], 0);
    // Three slots share the cell: the last drawn colour shows; 4 and 5 are not drawn.
    EXPECT_EQ(field.con.screen().cell(7, 40).colour, 12);
    EXPECT_EQ(g.map_grid[7][39], 'M');
}
