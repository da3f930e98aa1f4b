/*
 * Drives the whole game: play keeps one Next value and run_scene calls the scene it names, whose
 * result becomes the next value. The Game object lives as long as play, so scenes hand data to
 * each other through its state.
 */
#include "game/scene_loop.h"

#include <memory>

#include "combat/end_of_game.h"
#include "combat/fight.h"
#include "console/fatal_error.h"
#include "game/start_up.h"
#include "game/turn_loop.h"
#include "saves/saved_game.h"
#include "world/map_file.h"
#include "world/steps.h"

Next run_scene(Next next, Game& game) {
    switch (next) {
    case Next::start_program:
        return start_program(game);
    case Next::restart_program:
        return restart_program(game);
    case Next::saved_game_question:
        return saved_game_question(game);
    case Next::load_saved_game:
        return load_saved_game(game);
    case Next::command_wait:
        return command_wait(game);
    case Next::redraw_and_continue:
        return redraw_and_continue(game);
    case Next::reload_map:
        return reload_map(game);
    case Next::turn_step:
        return turn_step(game);
    case Next::take_step:
        return take_step(game);
    case Next::fight:
        return fight(game);
    case Next::end_of_game:
        return end_of_game(game);
    case Next::end_program:
        // play stops before passing this value on; it is listed so that the switch covers the
        // whole enum.
        break;
    }
    return Next::end_program;
}

int play(Console& console) {
    // The state is large (picture buffers); it lives on the heap.
    auto game = std::make_unique<Game>(Game{console, GameState{}});
    Next next = Next::start_program;
    while (next != Next::end_program) {
        try {
            next = run_scene(next, *game);
        } catch (const FatalError& error) {
            // A scene that throws never assigns next, so if fatal_error returns, the same scene
            // runs again with the state as the throw left it.
            console.fatal_error(error.message);
        }
    }
    return 0;
}
