/*
 * Shows the closing screen and turns one key into the step that follows it. The picture mode is
 * set first because both pictures are drawn in it, and death_cause is tested before mystery_roll,
 * so 1 in both shows "trap.spr". The state is cleared only on the way out with "n"; "y" leaves it
 * as it stands.
 */
#include "combat/end_of_game.h"

#include "game/pictures.h"

namespace {

constexpr int death_picture_x = 15;
constexpr int death_picture_y = 15;
constexpr int question_row = 15;

void show_death_picture(Game& game, std::string_view file) {
    show_picture(game, file, game.state.picture_small, death_picture_x, death_picture_y);
    game.console.locate(question_row, 1);
}

}  // namespace

Next end_of_game(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    g.last_key = "";
    con.clear_screen();
    con.set_screen_mode(ScreenMode::PictureMode);
    if (g.death_cause == 1) {
        show_death_picture(game, "trap.spr");
    } else if (g.mystery_roll == 1) {
        show_death_picture(game, "spores.spr");
    } else {
        con.run_program("death.exe");
    }
    // Only lower-case answers count; the prompt is printed on every poll.
    const OfferedAnswers answers(con, "yn");
    do {
        con.locate(question_row, 1);
        con.print_text_inline("Play again? (y/n):");
        // Each poll overwrites last_key, so the loop leaves with exactly "y" or "n" in it.
        g.last_key = con.poll_key();
    } while (g.last_key != "y" && g.last_key != "n");
    con.print_text(g.last_key);
    con.pause(1);
    if (g.last_key == "y") {
        return Next::restart_program;
    }
    con.print_text("");
    con.print_text("Ok, have a nice day! :)");
    // Nothing is kept open between steps, so clearing the state is all.
    clear_state(g);
    return Next::end_program;
}
