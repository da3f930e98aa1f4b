/*
 * Runs the doctor's shop as a loop: draw the scene, wait for "a" or "r", then leave or, when the
 * gold falls short, draw it all again. Both ways out go through leave_shop, which moves the player
 * off the door and gives the caller its next step.
 */
#include "town/doctor.h"

#include "town/shop_doors.h"
#include "town/shop_scene.h"

namespace {

constexpr ShopPicture doctor_picture{"medi.spr", 5, 1};
constexpr int doctor_theme = 5;

}  // namespace

void show_doctor_scene(Game& game) {
    Console& con = game.console;
    open_shop_scene(game, doctor_picture);
    con.set_colour(15);
    con.locate(10, 1);
    con.print_text("The doctor says:");
    con.print_text("");
    con.set_colour(15);
    con.print_text("'I can heal you for 500 coins.'");
    con.play_theme(doctor_theme);
    con.print_text("");
    con.print_text("(A)ccept or (R)eject");
}

Next doctor(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    for (;;) {
        show_doctor_scene(game);
        const OfferedAnswers answers(con, "ar");
        do {
            // Other keys are dropped without an echo, unlike at the bank and the clerk's.
            g.answer = next_key(game);
        } while (g.answer != "a" && g.answer != "r");
        if (g.answer == "r") {
            con.set_colour(15);
            shop_says(game, "'Ok, come back when you have the cash!'", 1);
            return leave_shop(game, leaving_step(doctor_door), true);
        }
        // Exactly 500 coins are enough and leave 0, so this sale cannot take the purse below zero.
        // The price is charged even when hits already equal max_hits.
        if (g.gold >= healing_price) {
            g.gold = static_cast<std::int16_t>(g.gold - healing_price);
            g.hits = g.max_hits;
            con.set_colour(14);
            shop_says(game, "You are fully healed...", 1);
            // The doctor's theme plays on in the city.
            return leave_shop(game, leaving_step(doctor_door), false);
        }
        // The doctor's own words, two blanks before "money" included.
        shop_says(game, "The clerk says: 'You don't have enough  money!'", 2);
    }
}
