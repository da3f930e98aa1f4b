/*
 * Places the monsters of a level and moves them while the game waits for a key. monster_phase
 * places them when monsters_placed asks for it, then runs passes that erase all active slots, let
 * each take a step and draw them again. Positions live in monster_row and monster_col, and both
 * the screen and the map grid are written from them, so erasing has to happen before a position
 * changes. A step onto the player ends the phase with Next::fight and the slot in fight_monster.
 */
#include "combat/monsters.h"

#include <array>

#include "combat/rolls.h"
#include "console/fatal_error.h"
#include "game/rounding.h"
#include "world/map_drawing.h"
#include "world/map_grid.h"

namespace {

constexpr int slots = 5;
constexpr float all_placed = 5;
constexpr int floor_code = '.';
constexpr int player_code = '@';

// Rows 1 to R and columns 1 to C where each slot may be placed.
struct Rectangle {
    int rows;
    int columns;
};
// Entry 0 only fills the place before slot 1, as slots count from 1. Slot 2, for example, may
// stand in rows 1 to 15 and columns 1 to 54.
constexpr std::array<Rectangle, slots + 1> placement_rectangles{{{0, 0}, {20, 53}, {15, 54}, {14, 43}, {13, 33}, {16, 46}}};

// The generator's low byte, which seeding keeps, repeats after this many
// tries: with the clock standing still every later try is one already made.
constexpr int tries_per_cycle = 256;
// A pacing count of one hundredth of a second: the clock reads anew.
constexpr float one_hundredth = 100;

std::size_t slot_index(int slot) {
    if (slot < 0 || slot > slots) {
        raise_fatal(fatal::subscript_out_of_range);
    }
    return static_cast<std::size_t>(slot);
}

int active_slots(const GameState& g) { return round_to_int(g.monster_count); }

int slot_row(const GameState& g, int slot) { return round_to_int(g.monster_row[slot_index(slot)]); }
int slot_column(const GameState& g, int slot) { return round_to_int(g.monster_col[slot_index(slot)]); }

// A slot whose rectangle had no floor stays at row 0 and is never shown.
bool has_place(const GameState& g, int slot) { return slot_row(g, slot) >= 1 && slot_column(g, slot) >= 1; }

bool rectangle_has_floor(const GameState& g, Rectangle area) {
    for (int row = 1; row <= area.rows; ++row) {
        for (int column = 1; column <= area.columns; ++column) {
            if (cell(g, row, column) == ".") {
                return true;
            }
        }
    }
    return false;
}

void place_slot(Game& game, int slot) {
    auto& g = game.state;
    const Rectangle area = placement_rectangles[slot_index(slot)];
    // Without this test the loop below would never end on a rectangle that has no floor.
    if (!rectangle_has_floor(g, area)) {
        g.monster_row[slot_index(slot)] = 0;
        g.monster_col[slot_index(slot)] = 0;
        return;
    }
    Console& con = game.console;
    for (int tries = 1;; ++tries) {
        con.seed_from_clock();
        const int row = roll_unseeded(con, area.rows);
        const int column = roll_unseeded(con, area.columns);
        // The "M" reaches the map only in draw_monsters, after all slots are placed, so two slots
        // may draw the same cell.
        if (cell(g, row, column) == ".") {
            g.monster_row[slot_index(slot)] = static_cast<float>(row);
            g.monster_col[slot_index(slot)] = static_cast<float>(column);
            return;
        }
        if (tries % tries_per_cycle == 0) {
            // Lets the clock move on after 256 failed tries, so that the next seeds differ from
            // those already used.
            con.counted_delay(one_hundredth);
        }
    }
}

// What the screen shows next to a monster; off the screen counts as a wall.
int shown_at(const Console& con, int row, int column) {
    if (row < 1 || row > 25 || column < 1 || column > con.screen().columns) {
        // 0 is neither floor_code nor player_code, so the monster stays where it is.
        return 0;
    }
    return con.char_at(row, column);
}

enum class StepResult { went_on, met_player };

StepResult monster_step(Game& game, int slot) {
    auto& g = game.state;
    // 1 to 4 are up, down, right and left; 5 stands still.
    const int direction = roll_unseeded(game.console, 5);
    if (direction == 5 || !has_place(g, slot)) {
        return StepResult::went_on;
    }
    const int r = slot_row(g, slot);
    const int c = slot_column(g, slot);
    struct Look {
        int row, column;
        bool may_move;
    };
    // may_move keeps monsters within rows 2 to 19 and columns 2 to 79: from row 19 a step down
    // would reach 20, and 20 < 20 fails.
    const Look look = direction == 1   ? Look{r - 1, c, r - 1 > 1}
                      : direction == 2 ? Look{r + 1, c, r + 1 < 20}
                      : direction == 3 ? Look{r, c + 1, c + 1 < 80}
                                       : Look{r, c - 1, c - 1 > 1};
    const int shown = shown_at(game.console, look.row, look.column);
    // Tested before may_move, so a player standing beyond those limits is still met.
    if (shown == player_code) {
        return StepResult::met_player;
    }
    if (shown == floor_code && look.may_move) {
        g.monster_row[slot_index(slot)] = static_cast<float>(look.row);
        g.monster_col[slot_index(slot)] = static_cast<float>(look.column);
    }
    return StepResult::went_on;
}

// One pass of the step loop: erase, every active slot steps, draw.
std::optional<Next> monster_pass(Game& game) {
    auto& g = game.state;
    game.console.paced_wait(g.config_delay);
    // Steps look at the screen, so every monster is taken off first; one still drawn would block
    // the others like a wall.
    erase_monsters(game);
    const int count = active_slots(g);
    for (int slot = 1; slot <= count; ++slot) {
        g.monster_cursor = static_cast<float>(slot);
        if (monster_step(game, slot) == StepResult::met_player) {
            // The pass has erased every "M", and remove_beaten_monster later looks for one beside
            // the player in the map. Slots after this one are drawn where they stood, without a
            // step.
            draw_monsters(game);
            g.fight_monster = static_cast<float>(slot);
            return Next::fight;
        }
    }
    g.monster_cursor = static_cast<float>(count + 1);
    draw_monsters(game);
    return std::nullopt;
}

}  // namespace

void place_monsters(Game& game) {
    for (int slot = 1; slot <= slots; ++slot) {
        place_slot(game, slot);
    }
    // Set for all five slots even when fewer are active, because monster_phase compares with this
    // value alone.
    game.state.monsters_placed = all_placed;
    draw_monsters(game);
}

// Puts floor back on the screen and in the map at the stored positions. monster_cursor follows the
// loop and ends one past the last active slot.
void erase_monsters(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const int count = active_slots(g);
    for (int slot = 1; slot <= count; ++slot) {
        g.monster_cursor = static_cast<float>(slot);
        if (!has_place(g, slot)) {
            continue;
        }
        con.locate(slot_row(g, slot), slot_column(g, slot));
        con.set_colour(6);
        apply_darkness(game);
        con.print_text(".");
        set_cell(g, slot_row(g, slot), slot_column(g, slot), '.');
    }
    g.monster_cursor = static_cast<float>(count + 1);
}

void draw_monsters(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const int count = active_slots(g);
    for (int slot = 1; slot <= count; ++slot) {
        if (!has_place(g, slot)) {
            continue;
        }
        con.locate(slot_row(g, slot), slot_column(g, slot));
        // Slots 1 to 5 get colours 10 to 14.
        con.set_colour(slot + 9);
        con.print_text("M");
        set_cell(g, slot_row(g, slot), slot_column(g, slot), 'M');
    }
}

std::optional<Next> monster_phase(Game& game) {
    auto& g = game.state;
    if (g.depth == 0 || g.depth == 1) {
        return std::nullopt;
    }
    if (g.monsters_placed != all_placed) {
        place_monsters(game);
    }
    // One seed serves the whole phase, since the steps roll without seeding.
    game.console.seed_from_clock();
    // The wait has already polled once: its key would be lost to the next poll.
    if (!g.last_key.empty()) {
        // One pass still runs, so monsters also move when a key is already there. The key is put
        // back afterwards, whatever the pass left in last_key.
        const std::string kept = g.last_key;
        if (auto fight = monster_pass(game)) {
            return fight;
        }
        g.last_key = kept;
        return std::nullopt;
    }
    // Passes repeat until a key arrives or a monster meets the player; an empty result therefore
    // leaves the key in last_key for the caller.
    for (;;) {
        if (auto fight = monster_pass(game)) {
            return fight;
        }
        g.last_key = game.console.poll_key();
        if (!g.last_key.empty()) {
            return std::nullopt;
        }
    }
}
