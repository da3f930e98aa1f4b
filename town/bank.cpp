#include "town/bank.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "game/rounding.h"
#include "town/shop_doors.h"
#include "town/shop_scene.h"

namespace {

constexpr ShopPicture bank_picture{"bank.spr", 15, 15};
constexpr int bank_theme = 6;
constexpr int smallest_withdrawing_balance = 101;
constexpr float most_coins = std::numeric_limits<std::int16_t>::max();

// "<question>(1- <limit> )? " until an amount from 1 to the limit comes that
// the receiving side can hold. The amount may carry a fraction.
float ask_amount(Game& game, std::string_view question, std::int16_t limit, std::int16_t receiver) {
    Console& con = game.console;
    for (;;) {
        con.print_text_inline(question);
        con.print_number_inline(limit);
        con.print_text_inline(")");
        const float amount = con.read_number("? ");
        // Refusing what 16 bits cannot hold keeps a full purse or account from wrapping round.
        if (amount >= 1 && amount <= limit && static_cast<float>(receiver) + amount < most_coins + 0.5f) {
            return amount;
        }
        con.print_text("Try again.");
    }
}

// A purse or account already full can take no amount; asking would only
// refuse every answer.
bool is_full(std::int16_t coins) { return coins >= std::numeric_limits<std::int16_t>::max(); }

// The answer to too much, given at once.
void refuse_amount(Game& game) {
    game.console.print_text("Try again.");
    game.console.pause(1);
}

std::int16_t nearest_coins(float value) { return static_cast<std::int16_t>(round_to_int(value)); }

void withdraw(Game& game) {
    auto& g = game.state;
    if (g.bank_balance < smallest_withdrawing_balance) {
        // These words whatever the balance.
        shop_says(game, "'You only have 100 gold coins in your   account! Aborted...'", 1);
        return;
    }
    if (is_full(g.gold)) {
        refuse_amount(game);
        return;
    }
    const float amount = ask_amount(game, "Withdraw how much? (1-", g.bank_balance, g.gold);
    g.bank_balance = nearest_coins(static_cast<float>(g.bank_balance) - amount);
    g.gold = nearest_coins(static_cast<float>(g.gold) + amount);
    shop_says(game, "'Withdrawl was successful...'", 1);
}

void deposit(Game& game) {
    auto& g = game.state;
    // A purse the gold bonus took below 0 has nothing to give either: no
    // amount would be accepted and the question would never end.
    if (g.gold <= 0) {
        shop_says(game, "'No gold to deposit!'", 1);
        return;
    }
    if (is_full(g.bank_balance)) {
        refuse_amount(game);
        return;
    }
    const float amount = ask_amount(game, "Deposit how much? (1-", g.gold, g.bank_balance);
    g.bank_balance = nearest_coins(static_cast<float>(g.bank_balance) + amount);
    g.gold = nearest_coins(static_cast<float>(g.gold) - amount);
    shop_says(game, "'Deposit was successful...'", 1);
}

void tell_balance(Game& game) {
    Console& con = game.console;
    con.print_text("");
    con.print_text_inline("'Your balance is:");
    con.print_number_inline(game.state.bank_balance);
    con.print_text(".'");
    con.pause(1);
}

}  // namespace

void show_bank_scene(Game& game) {
    Console& con = game.console;
    open_shop_scene(game, bank_picture);
    con.set_colour(15);
    con.locate(12, 1);
    for (std::string_view line :
         {"The bank teller says:", "", "a) Withdraw gold", "b) Deposit gold", "c) Balance", "q) Leave bank"}) {
        con.print_text(line);
    }
    con.print_text_inline("Enter selection (a-q):");
    con.play_theme(bank_theme);
}

Next bank(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    for (;;) {
        show_bank_scene(game);
        if (g.shop_visit_flag == 0) {
            con.pause(1);
        }
        const OfferedAnswers answers(con, "abcq");
        g.reply = next_key(game);
        con.print_text(g.reply);
        con.pause(1);
        if (g.reply == "a") {
            withdraw(game);
        } else if (g.reply == "b") {
            deposit(game);
        } else if (g.reply == "c") {
            tell_balance(game);
        } else if (g.reply == "q") {
            shop_says(game, "'Very well, come back soon...'", 1);
            return leave_shop(game, leaving_step(bank_door), true);
        }
        g.shop_visit_flag = 1;
    }
}
