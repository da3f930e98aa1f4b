#include "town/clerk.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "items/inventory.h"
#include "town/clerk_goods.h"
#include "town/shop_doors.h"
#include "town/shop_scene.h"

namespace {

constexpr ShopPicture clerk_picture{"clerk.spr", 5, 1};
constexpr int clerk_theme = 7;

// Buying a good and selling it back must cost the player.
constexpr bool pays_at_most_half_for_his_goods() {
    for (const ShopGood& good : clerk_goods) {
        if (2 * sale_price_of(good.symbol) > good.price) {
            return false;
        }
    }
    return true;
}
static_assert(pays_at_most_half_for_his_goods());

const ShopGood* good_of_key(const std::string& key) {
    for (const ShopGood& good : clerk_goods) {
        if (key.size() == 1 && key[0] == good.key) {
            return &good;
        }
    }
    return nullptr;
}

bool already_have(const GameState& g, const ShopGood& good) {
    const float state = state_of(g, good.symbol);
    switch (good.already_have) {
    case AlreadyHave::carried_or_wielded:
        return state == STATE_CARRIED || state == STATE_WIELDED;
    case AlreadyHave::carried_or_worn:
        return state == STATE_CARRIED || state == STATE_WORN;
    case AlreadyHave::carried:
        return state == STATE_CARRIED;
    case AlreadyHave::any_units:
        return good.counter && counter_of(g, *good.counter) > 0;
    }
    return false;
}

void buy(GameState& g, const ShopGood& good) {
    g.gold = static_cast<std::int16_t>(g.gold - good.price);
    g.item_count += 1;
    if (good.counter) {
        counter_of(g, *good.counter) += 1;
    }
    state_of(g, good.symbol) = STATE_CARRIED;
}

void show_offer(Game& game) {
    Console& con = game.console;
    con.clear_screen();
    for (std::string_view line : {"The clerk says:", "", "'Here is what I can offer you:'", ""}) {
        con.print_text(line);
    }
    for (const ShopGood& good : clerk_goods) {
        con.print_text(good.line);
    }
    con.print_text("0) No sale");
    con.print_text_inline("Enter selection (a-e):");
}

// Offers until something is bought or "0"; the clerk's last words.
std::string_view buy_menu(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    const OfferedAnswers answers(con, "abcde0");
    for (;;) {
        show_offer(game);
        g.reply = next_key(game);
        if (g.reply == "0") {
            con.print_text("");
            return "'Very well...'";
        }
        con.print_text(g.reply);
        con.pause(1);
        // A key that names no good meets the carrying test alone.
        const ShopGood* good = good_of_key(g.reply);
        std::string_view refusal;
        if (good && g.gold < good->price) {
            refusal = "'You don't have enough gold!'";
        } else if (g.item_count > clerk_carry_limit) {
            refusal = "'You can't carry more!'";
        } else if (good && already_have(g, *good)) {
            refusal = "'You already have that item!'";
        }
        if (refusal.empty()) {
            if (good) {
                buy(g, *good);
            }
            return "'Thanks for your business...'";
        }
        shop_says(game, refusal, 1);
    }
}

// The typed number taken as the nearest whole number; far-off numbers are no code.
std::optional<int> whole_number_of(float typed) {
    if (!(std::fabs(typed) <= 1000.0f)) {
        return std::nullopt;
    }
    return static_cast<int>(std::nearbyint(typed));
}

// What the player holds is listed by code; false when nothing is.
bool list_held_items(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    for (int code = first_item_code; code <= last_item_code; ++code) {
        if (!is_held(g, static_cast<char>(code))) {
            continue;
        }
        con.print_number_inline(static_cast<std::int32_t>(code));
        con.print_text_inline(") ");
        con.print_text(g.symbol_label[static_cast<std::size_t>(code)]);
        g.listed_any = 1;
    }
    return g.listed_any == 1;
}

// The code of a held item, or nothing when the player answers 0: no sale.
std::optional<char> ask_item_to_sell(Game& game) {
    Console& con = game.console;
    for (;;) {
        const auto number = whole_number_of(con.read_number("Enter the number of the item:"));
        if (number == 0) {
            return std::nullopt;
        }
        if (number && is_item_code(*number) && is_held(game.state, static_cast<char>(*number))) {
            return static_cast<char>(*number);
        }
        con.print_text("Try again.");
    }
}

// A weapon in the hand or a piece worn goes with the sale: the damage or the
// armour it gave goes too, as unwielding or removing it would have done.
void let_go(GameState& g, char n) {
    if (state_of(g, n) == STATE_WIELDED) {
        g.weapon_wielded = 0;
        g.base_damage = 1;
        g.damage = 1;
    } else if (state_of(g, n) == STATE_WORN) {
        if (const Wearable* piece = wearable_of(n)) {
            g.armor -= piece->armour;
            g.armor_copy = g.armor;
        }
    }
}

void add_payment(GameState& g, int coins) {
    // A purse as full as 16 bits hold takes no more rather than wrapping round.
    const int sum = g.gold + coins;
    g.gold = static_cast<std::int16_t>(std::min<int>(sum, std::numeric_limits<std::int16_t>::max()));
}

// The last unit of a counted kind sold: the kind is spent.
void mark_sold_out(GameState& g, char n) {
    if (n == key_kind && g.keys == 0) {
        state_of(g, key_kind) = STATE_SPENT;
    } else if (n == bomb && g.bombs == 0) {
        state_of(g, bomb) = STATE_SPENT;
    } else if (n == heal_scroll && g.scrolls == 0) {
        state_of(g, heal_scroll) = STATE_SPENT;
    } else if (n == candle && g.candles == 0) {
        state_of(g, candle) = STATE_SPENT;
    }
}

void sell(Game& game) {
    auto& g = game.state;
    if (g.item_count == 0) {
        shop_says(game, "'You don't have anything on hand!'", 1);
        g.shop_visit_flag = 1;
        return;
    }
    if (!list_held_items(game)) {
        shop_says(game, "'You don't have anything in hand!'", 1);
        return;
    }
    g.listed_any = 0;
    const auto sold = ask_item_to_sell(game);
    if (!sold) {
        return;
    }
    const char n = *sold;
    // A sale lowers the counter of these kinds; pretzels keep theirs.
    if (std::string_view("i),#").find(n) != std::string_view::npos) {
        take_away(counter_of(g, counted_kind_of_symbol(n)->counter));
    }
    shop_says(game, "'Thank you for your business.'", 1);
    add_payment(g, sale_price_of(n));
    let_go(g, n);
    state_of(g, n) = STATE_SOLD;
    g.item_count -= 1;
    sell_return(g, n);
    g.shop_visit_flag = 1;
    mark_sold_out(g, n);
}

}  // namespace

void sell_return(GameState& g, char n) {
    if ((n == candle && g.candles > 0) || (n == bomb && g.bombs > 0)) {
        state_of(g, n) = STATE_CARRIED;
        g.item_count += 1;
    } else if (n == key_kind && g.keys > 0) {
        state_of(g, key_kind) = STATE_CARRIED;
        g.item_count += 1;
    }
}

void show_clerk_scene(Game& game) {
    Console& con = game.console;
    open_shop_scene(game, clerk_picture);
    con.set_colour(15);
    con.locate(10, 1);
    con.print_text("The clerk says:");
    con.print_text("");
    con.print_text_inline("'Well...(b)uy,(s)ell, or (l)eave?':");
    con.play_theme(clerk_theme);
}

Next clerk_shop(Game& game) {
    Console& con = game.console;
    auto& g = game.state;
    for (;;) {
        show_clerk_scene(game);
        if (g.shop_visit_flag == 0) {
            con.pause(1);
        }
        // Other keys stay echoed on the screen.
        const OfferedAnswers answers(con, "bsl");
        do {
            g.reply = next_key(game);
            con.print_text(g.reply);
            con.pause(1);
        } while (g.reply != "b" && g.reply != "s" && g.reply != "l");
        if (g.reply == "l") {
            shop_says(game, "'Very well, good day!'", 1);
            return leave_shop(game, leaving_step(clerk_door), true);
        }
        if (g.reply == "b") {
            const std::string_view words = buy_menu(game);
            shop_says(game, words, 1);
            g.shop_visit_flag = 1;
        } else {
            sell(game);
        }
    }
}
