/*
 * Asks at a city door whether to enter and picks the shop from the map cell under the player. A
 * "no" and a door without an open shop both clear the message line and return to waiting for a
 * command.
 */
#include "town/shop_door.h"

#include "game/status_lines.h"
#include "town/bank.h"
#include "town/clerk.h"
#include "town/doctor.h"
#include "town/shop_doors.h"
#include "world/map_grid.h"

bool is_shop_door(std::string_view cell) {
    return cell.size() == 1 && shop_doors.find(cell.front()) != std::string_view::npos;
}

Next door_question(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const OfferedAnswers answers(con, "yn");
    do {
        // The cursor goes back on every pass, so the repeated question overwrites itself while no
        // valid key has come.
        con.locate(message_row, 1);
        con.print_text_inline("Enter this shop? <y/n>:");
        g.answer = con.poll_key();
    } while (g.answer != "y" && g.answer != "n");
    con.print_text(g.answer);
    con.pause(1);
    if (g.answer == "y") {
        return enter_shop(game);
    }
    clear_message_line(game);
    return Next::command_wait;
}

Next enter_shop(Game& game) {
    const std::string_view door = cell_under_player(game.state);
    // front() on an empty view is undefined; '\0' matches no door and ends at the closed message.
    const char door_character = door.empty() ? '\0' : door.front();
    if (door_character == doctor_door) {
        return doctor(game);
    }
    if (door_character == bank_door) {
        return bank(game);
    }
    if (door_character == clerk_door) {
        return clerk_shop(game);
    }
    show_message(game, "This shop is not open right now.", 15, 1);
    clear_message_line(game);
    return Next::command_wait;
}
