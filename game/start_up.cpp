/*
 * Brings the game from nothing to its first map. start_program reads the configuration and the
 * character data, shows the title and sets the starting values; saved_game_question then chooses
 * between loading a saved game and new_game. restart_program empties the state and goes back to
 * start_program. The steps share the one game state, and several of them overwrite what an earlier
 * one set, so their order matters.
 */
#include "game/start_up.h"

#include "console/fatal_error.h"
#include "console/field_reader.h"
#include "game/title_logo.h"
#include "items/pack_checks.h"

namespace {

// The printable characters without the space, 94 codes, which also serve as indexes into the
// symbol tables.
constexpr int symbol_first = 33;
constexpr int symbol_last = 126;

// Clearing the message line waits the delay less 1000 counts of 0.1 ms, with
// no key to end it: past this the game would stop answering for seconds.
constexpr float longest_config_delay = 30000;

void read_configuration(Game& game) {
    FieldReader config(without_byte_order_mark(game.console.read_world_file("config.omb")));
    game.state.config_delay = config.read_number();
    // At the limit of 30000, clear_message_line waits 29000 counts of 0.1 ms, or 2.9 seconds.
    if (game.state.config_delay > longest_config_delay) {
        throw FatalError{"config.omb: The delay is out of range (at most 30000)"};
    }
}

// The file is read strictly in order: 94 numbers for the states, then 94 texts for the labels.
// Both loops must keep the same range, or the labels shift against their symbols.
void read_character_data(Game& game) {
    FieldReader data(without_byte_order_mark(game.console.read_world_file("OMBRAK.DAT")));
    auto& g = game.state;
    for (int code = symbol_first; code <= symbol_last; ++code) {
        g.symbol_state[static_cast<std::size_t>(code)] = data.read_number();
    }
    // The states are checked before the labels are read. The error is thrown again with the file's
    // name in front, since the check itself knows only the state.
    try {
        check_item_states(g);
    } catch (const FatalError& error) {
        throw FatalError{"OMBRAK.DAT: " + error.message};
    }
    for (int code = symbol_first; code <= symbol_last; ++code) {
        g.symbol_label[static_cast<std::size_t>(code)] = data.read_text();
    }
}

void show_title(Console& con) {
    con.set_colour(12);
    for (std::string_view line : title_logo) {
        con.print_text(line);
    }
    con.set_colour(0, 0);
    con.set_colour(15);
    con.print_text("Ombrak 1.35");
    con.set_colour(14);
    con.print_text("The MIDI version");
    con.set_colour(13);
    con.print_text("486/66 mhz computers and above recommended");
    con.print_text("");
    con.set_colour(15);
}

// Sets only what does not start at 0 or must be certain. The pack's counters are not touched and
// rely on the state being empty.
void give_starting_values(GameState& g) {
    g.hits = 55;
    g.max_hits = 55;
    g.armor = 0;
    g.gold = 50;
    g.depth = 1;
    g.exp = 0;
    g.exp_next = 5;
    g.map_file = "world1.map";
    g.char_level = 1;
    g.damage = 1;
    g.base_damage = 1;
}

// Four labels are the program's own, whatever the data file says.
void replace_program_labels(GameState& g) {
    g.symbol_label['n'] = "A medical supply shop.";
    g.symbol_label['o'] = "Iron Ring";
    g.symbol_label['u'] = "The town shop.";
    g.symbol_label['y'] = "A fortuneteller.";
}

}  // namespace

Next start_program(Game& game) {
    Console& con = game.console;
    auto& g = game.state;

    con.run_program("sbmidi.exe");
    con.clear_screen();
    con.set_screen_mode(ScreenMode::MapMode);
    con.set_colour(15);
    g.stairs_prompt_off = 0;
    read_configuration(game);
    g.last_key = "";
    g.monster_count = 5;
    g.fight_monster = 1;
    con.run_program("exp.exe");
    show_title(con);
    con.play_theme(1);
    give_starting_values(g);
    con.switch_numlock_on();
    read_character_data(game);
    con.seed_from_clock();
    // Slots count from 1, in step with monster_count = 5; slot 0 gets no strength here.
    for (int slot = 1; slot <= 5; ++slot) {
        g.monster_strength[static_cast<std::size_t>(slot)] = 75;
    }
    g.view_top = 1;
    g.view_bottom = 20;
    g.player_row = 11;
    g.player_col = 21;
    // Has to follow read_character_data, which fills the labels of all codes from 33 to 126 and
    // would overwrite these four.
    replace_program_labels(g);
    return Next::saved_game_question;
}

Next saved_game_question(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    // Only lower-case answers count; the prompt is printed on every poll.
    const OfferedAnswers answers(con, "yn");
    do {
        con.locate(13, 1);
        con.print_text_inline("Are you playing a saved game <y/n>:");
        g.reply = con.poll_key();
    } while (g.reply != "y" && g.reply != "n");
    con.print_text(g.reply);
    con.pause(1);
    if (g.reply == "y") {
        return Next::load_saved_game;
    }
    // Next has no value for a new game, so it is called directly and its result passed on.
    return new_game(game);
}

// Relies on start_program for the map file and the player's place, row 11 and column 21. The name
// also forms the names of the player's files (player_file_name).
Next new_game(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    g.player_name = con.read_line("Enter your character's name:");
    g.depth = 1;
    g.damage = 1;
    g.armor = 0;
    con.play_theme(2);
    return Next::reload_map;
}

// The state must be emptied first: start_program sets only some fields, and things such as keys
// and candles would carry over from the last game.
Next restart_program(Game& game) {
    clear_state(game.state);
    return Next::start_program;
}
