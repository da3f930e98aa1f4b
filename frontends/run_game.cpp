/*
 * Plays one game on a console built over the backend and turns a ProgramExit, thrown in play or
 * during the warning about saves, into a plain return status.
 */
#include "frontends/run_game.h"

#include "console/fatal_error.h"
#include "game/scene_loop.h"

namespace {

// Said before the title, so that a player who would lose every save knows it.
void show_saves_trouble(Console& con, const Folders& folders) {
    con.set_colour(12);
    con.print_text("Saved games cannot be kept in this folder:");
    con.set_colour(15);
    con.print_text(folders.player.string());
    con.print_text("(" + folders.player_unwritable + ")");
    con.print_text("");
    con.print_text("The game goes on, but saving will not work.");
    con.print_text("Press a key.");
    // Each empty answer means no key yet, so the warning stays up until one comes.
    while (con.poll_key().empty()) {
    }
}

}  // namespace

int run_game(Backend& backend, const Folders& folders, Screen* last_screen) {
    Console console(backend, folders);
    int status = 0;
    try {
        if (!folders.player_unwritable.empty()) {
            show_saves_trouble(console, folders);
        }
        status = play(console);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    // Outside the try, so it runs after a normal return and after a ProgramExit alike, and before
    // the last screen is copied.
    console.finish();
    if (last_screen != nullptr) {
        *last_screen = console.screen();
    }
    return status;
}
