/*
 * Checks the clerk's shop by playing it: a test describes a purse, types keys in the shop and
 * compares the paused screens and the lines of the saved game with what it expects. shop_then_save
 * wraps the keys with the way in, the way out and the save, so saved_line and state_of must be
 * called after it and show what the latest visit left. Goods are named by their map symbol, and
 * the sale takes the symbol's character code as a number.
 */
#include <gtest/gtest.h>

#include "tests/town/shop_visit.h"

namespace {

struct Clerk : ::testing::Test, ShopVisit {
    Clerk() : ShopVisit('u') {}
    // In, the keys, out (to the right of the door) and the game saved.
    ScenarioResult shop_then_save(const Purse& purse, const std::string& keys) {
        // "y" answers the door, "l" leaves the clerk and "S" saves. The keys in between must
        // therefore end at the clerk's own question, not inside the offer or the sale; the check
        // of the player's place catches a script that ends elsewhere.
        auto run = visit(purse, "y" + keys + "lS");
        EXPECT_EQ(run.code_at(11, 23), '@') << run.dump();
        return run;
    }
    // The tests use state 0 for a good in the pack, 105 for a wielded weapon and 205 for worn
    // armour. A good that is gone has another number, such as 3 for the bow or 10 for the candle.
    std::string state_of(char symbol) const { return saved_line(saved_state_line(symbol)); }
};

// Stops right at the prompt, so a test can append the key and the answer and match the echo
// together with what follows it.
const std::string offer =
    "The clerk says:\n\n'Here is what I can offer you:'\n\na) Bow and Arrow (200 coins)\nb) Armor (500 coins)\n"
    "c) Scroll (100 coins)\nd) Candle (20 coins)\ne) Bomb (10 coins)\n0) No sale\nEnter selection (a-e):";

}  // namespace

TEST_F(Clerk, SellsEachGoodOfTheList) {
    struct Case {
        char key;
        int gold;
        char symbol;
        int counter_line;  // 0: a good without a counter
    };
    const Case cases[] = {
        {'a', 200, '(', 0},
        {'b', 500, 'w', 0},
        {'c', 100, ')', saved_scrolls_line},
        {'d', 20, 'i', saved_candles_line},
        {'e', 10, ',', saved_bombs_line},
    };
    for (const auto& c : cases) {
        // The purse holds exactly the price, which must be enough: 200 coins buy the bow and leave
        // 0.
        const auto run = shop_then_save({.gold = c.gold}, std::string("b") + c.key);
        EXPECT_TRUE(paused_with(run, offer + c.key + "\n\n'Thanks for your business...'\n")) << c.key << run.dump();
        EXPECT_EQ(saved_line(saved_gold_line), " 0 ") << c.key;
        EXPECT_EQ(state_of(c.symbol), " 0 ") << c.key;
        EXPECT_EQ(saved_line(saved_item_count_line), " 1 ") << c.key;
        if (c.counter_line != 0) {
            EXPECT_EQ(saved_line(c.counter_line), " 1 ") << c.key;
        }
    }
}

TEST_F(Clerk, RefusesWithoutGoldWithAFullPackAndWhatThePlayerHas) {
    struct Case {
        const char* what;
        Purse purse;
        char key;
        std::string answer;
    };
    const std::string poor = "'You don't have enough gold!'";
    const std::string full = "'You can't carry more!'";
    const std::string have = "'You already have that item!'";
    // The cases also pin the order of the checks. With 9 gold and 21 items the answer is about
    // gold, so gold comes before room; with a full pack even "z", which names no good, is told
    // about the pack.
    const Case cases[] = {
        {"199 gold for the bow", {.gold = 199}, 'a', poor},
        {"9 gold for a bomb, and a full pack", {.gold = 9, .item_count = 21}, 'e', poor},
        {"a full pack", {.gold = 50, .item_count = 21}, 'e', full},
        {"a full pack, any key", {.gold = 50, .item_count = 21}, 'z', full},
        {"a candle carried", {.gold = 50, .states = {{'i', 0}}, .candles = 1, .item_count = 1}, 'd', have},
        {"a bomb carried", {.gold = 50, .states = {{',', 0}}, .bombs = 2, .item_count = 2}, 'e', have},
        {"a scroll carried", {.gold = 100, .states = {{')', 0}}, .scrolls = 1, .item_count = 1}, 'c', have},
        {"the bow wielded", {.gold = 200, .states = {{'(', 105}}, .item_count = 1, .damage = 2}, 'a', have},
        {"the armour worn", {.gold = 500, .states = {{'w', 205}}, .item_count = 1, .armor = 3}, 'b', have},
    };
    for (const auto& c : cases) {
        // A refusal leads back to the offer, so "0" is needed to leave it. Without it the closing
        // "l" would go to the offer instead of the clerk's question.
        const auto run = shop_then_save(c.purse, std::string("b") + c.key + "0");
        const int refused = pause_with(run, offer + c.key + "\n\n" + c.answer + "\n");
        ASSERT_GE(refused, 0) << c.what << run.dump();
        // The offer again, where "0" leaves it.
        EXPECT_NE(pause_screen(run, refused + 1).find(offer + "\n\n'Very well...'\n"), std::string::npos)
            << c.what << pause_screen(run, refused + 1);
        // A refusal must cost nothing, whichever check made it.
        EXPECT_EQ(saved_line(saved_gold_line), " " + std::to_string(c.purse.gold) + " ") << c.what;
    }
    // A key that names no good, with room in the pack, is thanked for nothing.
    const auto nothing = shop_then_save({.gold = 50}, "bz");
    EXPECT_TRUE(paused_with(nothing, offer + "z\n\n'Thanks for your business...'\n")) << nothing.dump();
    EXPECT_EQ(saved_line(saved_gold_line), " 50 ");
    EXPECT_EQ(saved_line(saved_item_count_line), " 0 ");
}

TEST_F(Clerk, OtherKeysAtTheQuestionStayEchoed) {
    const auto run = visit({}, "yxl");
    // The question is not printed again after "x": the "l" is echoed on the line below it.
    EXPECT_TRUE(paused_with(run, "The clerk says:\n\n'Well...(b)uy,(s)ell, or (l)eave?':x\nl\n\n'Very well, good day!'"))
        << run.dump();
}

TEST_F(Clerk, SellingOneOfThreeCandlesKeepsTheRestAndTheLastSpendsTheKind) {
    // 105 is the code of 'i'. One candle of three goes, so the counter falls to 2 while the kind
    // stays in the pack, and the item count keeps its 3.
    shop_then_save({.states = {{'i', 0}}, .candles = 3, .item_count = 3}, "s105{enter}");
    EXPECT_EQ(saved_line(saved_candles_line), " 2 ");
    EXPECT_EQ(state_of('i'), " 0 ");
    EXPECT_EQ(saved_line(saved_item_count_line), " 3 ");
    EXPECT_EQ(saved_line(saved_gold_line), " 60 ");

    // With the last candle the kind goes too: the counter and the item count both reach 0 and the
    // state changes from 0 to 10.
    shop_then_save({.states = {{'i', 0}}, .candles = 1, .item_count = 1}, "s105{enter}");
    EXPECT_EQ(saved_line(saved_candles_line), " 0 ");
    EXPECT_EQ(state_of('i'), " 10 ");
    EXPECT_EQ(saved_line(saved_item_count_line), " 0 ");

    // Bombs and keys alike; scrolls are sold out of the pack all at once.
    shop_then_save({.states = {{',', 0}, {'#', 0}, {')', 0}}, .bombs = 2, .scrolls = 2, .keys = 2, .item_count = 6},
                   "s44{enter}s35{enter}s41{enter}");
    // Codes 44, 35 and 41 are ',', '#' and ')'. A bomb and a key remain, so those two sales leave
    // the item count alone; only the scrolls lower it, from 6 to 5.
    EXPECT_EQ(state_of(','), " 0 ");
    EXPECT_EQ(state_of('#'), " 0 ");
    EXPECT_EQ(state_of(')'), " 3 ");
    EXPECT_EQ(saved_line(saved_bombs_line), " 1 ");
    EXPECT_EQ(saved_line(saved_keys_line), " 1 ");
    EXPECT_EQ(saved_line(saved_scrolls_line), " 1 ");
    EXPECT_EQ(saved_line(saved_item_count_line), " 5 ");
}

TEST_F(Clerk, SellingTheWieldedWeaponOrTheWornArmourTakesItsDamageOrArmour) {
    // 92 is the code of the backslash, a weapon in state 105, so its sale must lower the damage as
    // well as change the state.
    const auto weapon = shop_then_save({.states = {{'\\', 105}}, .item_count = 1, .damage = 9}, "s92{enter}");
    EXPECT_NE(weapon.row(23).find(" Dm: 1"), std::string::npos) << weapon.row(23);
    EXPECT_EQ(state_of('\\'), " 3 ");

    // Two pieces are worn and only 'w', code 119, is sold. It takes 3 of the 4 points, and the 1
    // that stays shows that the other piece keeps its share.
    const auto armour =
        shop_then_save({.states = {{'w', 205}, {'o', 205}}, .item_count = 2, .armor = 4}, "s119{enter}");
    EXPECT_NE(armour.row(22).find(" Armor: 1 "), std::string::npos) << armour.row(22);
    EXPECT_EQ(saved_line(saved_armor_line), " 1 ");
}

// The clerk pays by what is sold: goods of his own list at half of their
// price at most, a key 5 and anything else 76.
TEST_F(Clerk, PaysBySymbolAndNeverPastAFullPurse) {
    struct Case {
        char symbol;
        int gold, paid;
    };
    // In the last case the full 250 would lift 32700 past the 32767 a purse can hold, so only 67
    // is paid.
    const Case cases[] = {
        {'(', 0, 100}, {'w', 0, 250}, {'m', 0, 176}, {'t', 0, 226}, {'v', 0, 150},
        {',', 0, 5},   {'i', 0, 10},  {')', 0, 50},  {'#', 0, 5},   {'!', 0, 76},  {'w', 32700, 67},
    };
    for (const auto& c : cases) {
        const std::string code = std::to_string(static_cast<unsigned char>(c.symbol));
        // Bombs, scrolls, candles and keys have a counter beside their state, so the one that
        // belongs to the symbol on sale is set to 1 and the others stay 0.
        shop_then_save({.gold = c.gold, .states = {{c.symbol, 0}}, .bombs = c.symbol == ',' ? 1.0f : 0.0f,
                        .scrolls = c.symbol == ')' ? 1.0f : 0.0f, .candles = c.symbol == 'i' ? 1.0f : 0.0f,
                        .keys = c.symbol == '#' ? 1.0f : 0.0f, .item_count = 1},
                       "s" + code + "{enter}");
        EXPECT_EQ(saved_line(saved_gold_line), " " + std::to_string(c.gold + c.paid) + " ") << c.symbol;
    }
}

TEST_F(Clerk, BuyingAGoodAndSellingItBackCostsHalfItsPrice) {
    struct Case {
        char key;
        int price;
        char symbol;
    };
    const Case cases[] = {{'a', 200, '('}, {'b', 500, 'w'}, {'c', 100, ')'}, {'d', 20, 'i'}, {'e', 10, ','}};
    for (const auto& c : cases) {
        const std::string code = std::to_string(static_cast<unsigned char>(c.symbol));
        // The purchase empties the purse, so the gold saved at the end is the sale alone: a bomb
        // bought for 10 brings back 5. After the purchase the clerk asks again, and that question
        // takes the "s".
        shop_then_save({.gold = c.price}, std::string("b") + c.key + "s" + code + "{enter}");
        EXPECT_EQ(saved_line(saved_gold_line), " " + std::to_string(c.price / 2) + " ") << c.key;
        EXPECT_EQ(saved_line(saved_item_count_line), " 0 ") << c.key;
    }
}

TEST_F(Clerk, ZeroAtTheSaleIsNoSale) {
    // 0.4 and -0.3 are taken as the whole number 0, so they must end the sale just as a plain 0
    // does.
    for (const char* zero : {"0", "0.4", "-0.3"}) {
        const Purse purse{.gold = 50, .states = {{'(', 0}}, .item_count = 1};
        // No message, and the clerk's question again, where "l" leaves.
        const auto run = shop_then_save(purse, std::string("s") + zero + "{enter}");
        ASSERT_TRUE(paused_with(run, "'Well...(b)uy,(s)ell, or (l)eave?':l\n\n'Very well, good day!'")) << zero << run.dump();
        // Looks through each pause, not only the last, since a later screen may have cleared a
        // message.
        for (int i = 0; i < pause_count(run); ++i) {
            EXPECT_EQ(pause_screen(run, i).find("Try again."), std::string::npos) << zero << pause_screen(run, i);
            EXPECT_EQ(pause_screen(run, i).find("'Thank you"), std::string::npos) << zero << pause_screen(run, i);
        }
        EXPECT_EQ(state_of('('), " 0 ") << zero;
        EXPECT_EQ(saved_line(saved_gold_line), " 50 ") << zero;
        EXPECT_EQ(saved_line(saved_item_count_line), " 1 ") << zero;
    }
}

TEST_F(Clerk, ListsWhatIsHeldAndTakesOnlyANumberOfOne) {
    // Only the last of the seven lines sells: 40.4 is taken as 40, the '('. "ten" is no number and
    // gets "Redo from start"; the refused numbers get "Try again."
    const auto run = shop_then_save({.states = {{'(', 0}, {'w', 205}, {'\\', 105}}, .item_count = 3, .damage = 9},
                                    "s5{enter}200{enter}-1{enter}1e30{enter}ten{enter}126.5{enter}40.4{enter}");
    const int sold = pause_with(run, "'Thank you for your business.'");
    ASSERT_GE(sold, 0) << run.dump();
    // The list runs by rising character code, not in the order written above, and includes the
    // worn and the wielded goods.
    EXPECT_NE(pause_screen(run, sold).find(" 40 ) label 40\n 92 ) label 92\n 119 ) label 119\n"), std::string::npos)
        << pause_screen(run, sold);
    EXPECT_NE(pause_screen(run, sold).find("Enter the number of the item:5\nTry again.\n"
                                           "Enter the number of the item:200\nTry again.\n"
                                           "Enter the number of the item:-1\nTry again.\n"
                                           "Enter the number of the item:1e30\nTry again.\n"
                                           "Enter the number of the item:ten\nRedo from start\n"
                                           "Enter the number of the item:126.5\nTry again.\n"
                                           "Enter the number of the item:40.4\n"),
              std::string::npos)
        << pause_screen(run, sold);
    EXPECT_EQ(state_of('('), " 3 ");
    // The armour was on the list but not chosen, so it must still be worn.
    EXPECT_EQ(state_of('w'), " 205 ");
}

TEST_F(Clerk, NothingToSell) {
    const auto empty = shop_then_save({}, "s");
    // "on hand" is the answer to an item count of 0. The next visit counts 2 units without holding
    // a good and must read "in hand", so the two texts are not interchangeable.
    EXPECT_TRUE(paused_with(empty, "s\n\n'You don't have anything on hand!'\n")) << empty.dump();
    // Units counted but nothing held.
    const auto counted = shop_then_save({.item_count = 2}, "s");
    EXPECT_TRUE(paused_with(counted, "s\n\n'You don't have anything in hand!'\n")) << counted.dump();
}
