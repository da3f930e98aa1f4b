#include "frontends/run_game.h"

#include "console/fatal_error.h"
#include "game/scene_loop.h"

int run_game(Backend& backend, const Folders& folders, Screen* last_screen) {
    Console console(backend, folders);
    int status = 0;
    try {
        status = play(console);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    console.finish();
    if (last_screen != nullptr) {
        *last_screen = console.screen();
    }
    return status;
}
