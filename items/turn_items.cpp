/*
 * Settles once a turn what the pack's contents imply: the purse follows the "$" kind, and counted
 * kinds that have run out lose their carried state.
 */
#include "items/turn_items.h"

#include "items/inventory.h"

namespace {

constexpr int gold_bonus = 50;

}  // namespace

// gold_flag remembers that the bonus was paid, so the coins move only on a change: 120 becomes 170
// and stays there until the kind is gone.
void settle_gold_bonus(GameState& g) {
    if (is_carried(g, gold_coins) && g.gold_flag == 0) {
        g.gold_flag = 1;
        g.gold = purse_plus(g.gold, gold_bonus);
    } else if (!is_carried(g, gold_coins) && g.gold_flag == 1) {
        g.gold_flag = 0;
        g.gold = purse_plus(g.gold, -gold_bonus);
    }
}

void mark_used_up_kinds(GameState& g) {
    // The exact test for 0 works because take_away stops counters there.
    if (g.bombs == 0 && is_carried(g, bomb)) {
        state_of(g, bomb) = STATE_USED;
    } else if (g.pretzels == 0 && is_carried(g, pretzel)) {
        state_of(g, pretzel) = STATE_USED;
        take_away(g.item_count);
    } else if (g.scrolls == 0 && is_carried(g, heal_scroll)) {
        state_of(g, heal_scroll) = STATE_USED;
        take_away(g.item_count);
    }
    if (g.candles == 0 && is_carried(g, candle)) {
        state_of(g, candle) = STATE_USED;
    }
}
