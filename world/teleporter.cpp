/*
 * Asks whether to use a teleporter and, on "y", moves the player to its other end. Maps listed in
 * the ring table come first: the map file is swapped and a reload requested. On other maps the
 * opposite sign is looked up in the same map, so a redraw is enough.
 */
#include "world/teleporter.h"

#include <string>
#include <utility>

#include "console/keys.h"
#include "game/status_lines.h"
#include "world/map_grid.h"
#include "world/steps.h"

namespace {

struct Landing {
    std::string_view from;
    std::string_view to;
    int row;
    int col;
};

// The stone rings of the two surface maps lead to each other.
constexpr Landing surface_rings[] = {
    {world1_map, "world4.map", 12, 44},
    {"world4.map", world1_map, 14, 38},
};

// "y" or "n"; Escape cancels, every other key is ignored.
std::string teleport_answer(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    con.locate(message_row, 1);
    con.print_text("Teleportation triggered...");
    con.pause(1);
    clear_message_line(game);
    con.locate(message_row, 1);
    con.set_colour(15);
    con.print_text_inline("Use teleport? <y/n>:");
    const OfferedAnswers answers(con, std::string("yn") + keys::escape);
    for (;;) {
        g.reply = con.poll_key();
        // Escape is returned without being printed or paused on; the caller treats whatever is not
        // "y" as a refusal.
        if (g.reply == std::string(1, keys::escape)) {
            return g.reply;
        }
        if (g.reply == "y" || g.reply == "n") {
            con.print_text(g.reply);
            con.pause(1);
            return g.reply;
        }
    }
}

Next cancel(Game& game) {
    clear_message_line(game);
    return Next::command_wait;
}

}  // namespace

Next teleport_trigger(Game& game) {
    if (teleport_answer(game) != "y") {
        return cancel(game);
    }
    auto& g = game.state;
    for (const Landing& ring : surface_rings) {
        if (g.map_file == ring.from) {
            g.map_file = std::string(ring.to);
            put_player(g, {ring.row, ring.col});
            // Rows 1 to 20 hold both landing rows, 12 and 14.
            g.view_top = 1;
            g.view_bottom = 20;
            return Next::reload_map;
        }
    }
    // Read before the player is moved, since it depends on the cell underfoot: on ">" the search
    // is for "<", otherwise for ">".
    const char other_end = cell_under_player(g) == ">" ? '<' : '>';
    const auto landing = last_cell_of(g, other_end);
    if (!landing) {
        // A map with one end only leads nowhere: the player stays where it is.
        return cancel(game);
    }
    put_player(g, *landing);
    return Next::redraw_and_continue;
}
