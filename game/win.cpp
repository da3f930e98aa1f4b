/*
 * Ends the game once the ZAZARAD is carried: win shows the congratulations, tries to write the
 * player's record and returns end_of_game whether or not the write worked.
 */
#include "game/win.h"

#include <string>

#include "console/fatal_error.h"
#include "console/number_format.h"
#include "game/player_files.h"
#include "items/inventory.h"

namespace {

// Six lines, each ended by CR LF: the name, then a heading and a number for level and for
// experience, then the closing words.
std::string win_record(const GameState& g) {
    std::string record;
    for (const std::string& line : {g.player_name, std::string("Level:"), format_number(g.char_level),
                                    std::string("Exp:"), format_number(g.exp), std::string("WON OMBRAK")}) {
        record += line + "\r\n";
    }
    return record;
}

}  // namespace

bool zazarad_carried(const GameState& g) { return state_of(g, zazarad) == STATE_CARRIED; }

Next win(Game& game) {
    Console& con = game.console;
    con.locate(21, 1);
    con.set_colour(13);
    con.print_text("You found the ZAZARAD!!!");
    // Leaves the line readable before the screen is cleared.
    con.pause(2);
    con.clear_screen();
    con.set_colour(15);
    con.print_text("CONGRATULATIONS!");
    con.print_text("");
    // A name the folder cannot take costs the record, not the end of the game.
    try {
        con.write_player_file(player_file_name(game.state, ".WON"), win_record(game.state));
    } catch (const FatalError& error) {
        con.print_text(error.message);
    }
    con.pause(1);
    return Next::end_of_game;
}
