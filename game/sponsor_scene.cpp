#include "game/sponsor_scene.h"

#include <string>

#include "console/keys.h"
#include "game/pictures.h"
#include "game/status_lines.h"

Next sponsor_scene(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    show_message(game, "And now, a message from our sponsor...", 15, 2);
    con.set_screen_mode(ScreenMode::PictureMode);
    con.set_palette(0, 0, 0, 0);
    show_picture(game, "vexa.spr", g.picture_large, 15, 15);
    con.locate(message_row, 1);
    con.set_colour(15);
    // In 40 columns the last word lands at the start of row 22.
    con.print_text("Keep the dream alive! Support ASCII     games!");
    // Any key ends the pause and is kept for the map, where Enter does nothing.
    const OfferedAnswers answers(con, std::string(1, keys::enter));
    con.pause(0);
    con.set_screen_mode(ScreenMode::MapMode);
    g.player_row = 16;
    g.player_col = 52;
    return Next::reload_map;
}
