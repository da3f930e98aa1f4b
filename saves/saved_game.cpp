#include "saves/saved_game.h"

#include <cmath>
#include <limits>
#include <string>

#include "console/fatal_error.h"
#include "console/field_reader.h"
#include "console/number_format.h"
#include "game/player_files.h"
#include "game/status_lines.h"
#include "items/item_table.h"
#include "saves/loaded_game_checks.h"
#include "world/map_grid.h"

namespace {

constexpr int first_symbol = 33;
constexpr int last_symbol = 126;
constexpr int saved_rows = 20;
constexpr int playable_columns = 64;

std::string save_file_name(const GameState& g) { return player_file_name(g, ".osv"); }

void put_line(std::string& out, const std::string& text) { out += text + "\r\n"; }

// Monsters are not saved: their cells become floor, on the map in play too.
void clear_monsters(GameState& g) {
    for (int row = 1; row <= saved_rows; ++row) {
        for (int column = 1; column <= playable_columns; ++column) {
            if (cell(g, row, column) == "M") {
                set_cell(g, row, column, '.');
            }
        }
    }
}

std::string saved_text(GameState& g) {
    std::string out;
    for (int code = first_symbol; code <= last_symbol; ++code) {
        put_line(out, format_number(g.symbol_state[static_cast<std::size_t>(code)]));
    }
    put_line(out, g.map_file);
    clear_monsters(g);
    for (int row = 1; row <= saved_rows; ++row) {
        put_line(out, g.map_grid[static_cast<std::size_t>(row)]);
    }
    g.damage = g.base_damage;
    for (float value : {g.damage, g.player_row, g.player_col, g.view_top, g.view_bottom, g.depth, g.char_level}) {
        put_line(out, format_number(value));
    }
    put_line(out, format_number(g.gold));
    put_line(out, format_number(g.bank_balance));
    put_line(out, format_number(g.armor));
    put_line(out, format_number(g.exp));
    put_line(out, format_number(g.exp_next));
    for (float value : {g.hits, g.max_hits, g.bombs, g.pretzels, g.scrolls, g.candles, g.keys, g.save_spare,
                        g.item_count}) {
        put_line(out, format_number(value));
    }
    return out;
}

template <typename Integer>
Integer read_integer(FieldReader& reader) {
    const double value = reader.read_double();
    if (value < static_cast<double>(std::numeric_limits<Integer>::min()) - 0.5 ||
        value >= static_cast<double>(std::numeric_limits<Integer>::max()) + 0.5) {
        raise_fatal(fatal::overflow);
    }
    return static_cast<Integer>(std::nearbyint(value));
}

// Everything is read before anything is taken, so a broken file changes nothing.
void read_saved_game(const std::string& bytes, GameState& g) {
    GameState loaded = g;
    FieldReader reader(bytes);
    for (int code = first_symbol; code <= last_symbol; ++code) {
        loaded.symbol_state[static_cast<std::size_t>(code)] = reader.read_number();
    }
    loaded.map_file = reader.read_text();
    // Rows come back exactly as written: parted water leaves quotes in them,
    // which the field rule would take for the start of a quoted field.
    for (int row = 1; row <= saved_rows; ++row) {
        loaded.map_grid[static_cast<std::size_t>(row)] = reader.read_line();
    }
    for (float* field : {&loaded.damage, &loaded.player_row, &loaded.player_col, &loaded.view_top,
                         &loaded.view_bottom, &loaded.depth, &loaded.char_level}) {
        *field = reader.read_number();
    }
    loaded.gold = read_integer<std::int16_t>(reader);
    loaded.bank_balance = read_integer<std::int16_t>(reader);
    loaded.armor = reader.read_number();
    loaded.exp = read_integer<std::int32_t>(reader);
    loaded.exp_next = read_integer<std::int32_t>(reader);
    for (float* field : {&loaded.hits, &loaded.max_hits, &loaded.bombs, &loaded.pretzels, &loaded.scrolls,
                         &loaded.candles, &loaded.keys, &loaded.save_spare, &loaded.item_count}) {
        *field = reader.read_number();
    }
    check_loaded_game(loaded);
    // The file keeps no weapon_wielded; a code saved in the hand says it.
    loaded.weapon_wielded = 0;
    for (int code = first_symbol; code <= last_symbol; ++code) {
        if (loaded.symbol_state[static_cast<std::size_t>(code)] == STATE_WIELDED) {
            loaded.weapon_wielded = 1;
        }
    }
    g = std::move(loaded);
}

}  // namespace

Next save_game(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    if (g.map_file == city_map) {
        show_message(game, "You cannot save in the city!", 15, 1);
        clear_message_line(game);
        return Next::command_wait;
    }
    clear_message_line(game);
    con.locate(message_row, 1);
    con.set_colour(15);
    con.print_text_inline("Saving game...");
    // A name the file system refuses loses nothing: the game goes on as it
    // was, so the monsters and the damage change only once the file is there.
    GameState saved = g;
    try {
        con.write_player_file(save_file_name(g), saved_text(saved));
    } catch (const FatalError& error) {
        con.locate(message_row, 1);
        con.print_text(error.message + std::string(20, ' '));
        con.pause(1);
        clear_message_line(game);
        return Next::command_wait;
    }
    g.map_grid = std::move(saved.map_grid);
    g.damage = saved.damage;
    con.print_text("Done.");
    con.pause(1);
    clear_message_line(game);
    return Next::command_wait;
}

Next load_saved_game(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.set_colour(15);
    g.player_name = con.read_line("Enter your character's name:");
    con.print_text_inline("Loading game...");
    const std::string name = save_file_name(g);
    // A name with no saved game, or a broken one, goes back to the question.
    try {
        read_saved_game(con.read_player_file(name), g);
    } catch (const FatalError& error) {
        con.print_text("");
        con.print_text(error.message);
        con.pause(1);
        // The question stands again on rows cleared of the name and the message.
        for (int row = 13; row <= 24; ++row) {
            con.locate(row, 1);
            con.print_text_inline(std::string(80, ' '));
        }
        return Next::saved_game_question;
    }
    con.print_text("Done.");
    con.pause(1);
    g.base_damage = g.damage;
    g.armor_copy = g.armor;
    if (g.depth == 1) {
        con.play_theme(2);
    } else if (g.depth > 1) {
        con.play_theme(3);
    }
    return Next::redraw_and_continue;
}
