#pragma once
// Where the game goes next. Every scene returns one of these to the scene
// loop instead of calling the next scene, so a long game never deepens the
// stack.

enum class Next {
    start_program,
    restart_program,
    saved_game_question,
    load_saved_game,
    command_wait,
    redraw_and_continue,
    reload_map,
    turn_step,
    take_step,
    end_program,
};
