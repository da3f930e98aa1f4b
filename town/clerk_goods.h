#pragma once
// What the clerk sells and what he pays: data only.

#include <array>
#include <optional>
#include <string_view>

#include "items/item_table.h"

// When the player already has a good and the clerk will not sell it again.
enum class AlreadyHave {
    carried_or_wielded,
    carried_or_worn,
    carried,
    any_units,  // its counter is above 0
};

struct ShopGood {
    char key;
    std::string_view line;
    int price;
    char symbol;
    AlreadyHave already_have;
    std::optional<Counter> counter;  // the counter one more unit goes to
};

inline constexpr std::array<ShopGood, 5> clerk_goods{{
    {'a', "a) Bow and Arrow (200 coins)", 200, '(', AlreadyHave::carried_or_wielded, std::nullopt},
    {'b', "b) Armor (500 coins)", 500, 'w', AlreadyHave::carried_or_worn, std::nullopt},
    {'c', "c) Scroll (100 coins)", 100, ')', AlreadyHave::carried, Counter::scrolls},
    {'d', "d) Candle (20 coins)", 20, 'i', AlreadyHave::any_units, Counter::candles},
    {'e', "e) Bomb (10 coins)", 10, ',', AlreadyHave::any_units, Counter::bombs},
}};

// Units carried above this and the clerk sells nothing.
inline constexpr int clerk_carry_limit = 20;

// What the clerk pays for an item by its symbol; a key is worth little and
// anything else not named here the same middling sum. His own goods he buys
// back at half his price at most, so buying and selling never fills a purse.
struct SalePrice {
    char symbol;
    int coins;
};
inline constexpr std::array<SalePrice, 9> sale_prices{{
    {'(', 100},
    {'i', 10},
    {')', 50},
    {'w', 250},
    {',', 5},
    {'m', 176},
    {'v', 150},
    {'t', 226},
    {'#', 5},
}};
inline constexpr int sale_price_otherwise = 76;

inline constexpr int sale_price_of(char symbol) {
    for (const SalePrice& price : sale_prices) {
        if (price.symbol == symbol) {
            return price.coins;
        }
    }
    return sale_price_otherwise;
}
