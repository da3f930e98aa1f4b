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
    // A fight with the monster slot in fight_monster (combat/fight.h).
    fight,
    // The last screen of every game: a death or the win. The caller sets
    // death_cause = 1 for the trap, or leaves mystery_roll at 1 for the
    // spores; anything else runs "death.exe" (combat/end_of_game.h).
    end_of_game,
    end_program,
};
