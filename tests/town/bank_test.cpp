#include <gtest/gtest.h>

#include "tests/town/shop_visit.h"

namespace {

struct Bank : ::testing::Test, ShopVisit {
    Bank() : ShopVisit('-') {}
    // The bank's words after the keys, and the purse and account saved afterwards.
    struct After {
        ScenarioResult run;
        std::string gold, balance;
    };
    After bank_then_save(const Purse& purse, const std::string& keys) {
        After after{visit(purse, "y" + keys + "qS"), {}, {}};
        after.gold = saved_line(saved_gold_line);
        after.balance = saved_line(saved_balance_line);
        return after;
    }
};

const std::string menu =
    "The bank teller says:\n\na) Withdraw gold\nb) Deposit gold\nc) Balance\nq) Leave bank\nEnter selection (a-q):";

}  // namespace

TEST_F(Bank, WithdrawsFromABalanceAbove100Only) {
    const auto hundred = bank_then_save({.gold = 50, .bank_balance = 100}, "a");
    EXPECT_TRUE(paused_with(hundred.run, "a\n\n'You only have 100 gold coins in your\naccount! Aborted...'\n"))
        << hundred.run.dump();
    EXPECT_EQ(hundred.gold, " 50 ");
    EXPECT_EQ(hundred.balance, " 100 ");

    const auto all = bank_then_save({.gold = 50, .bank_balance = 101}, "a101{enter}");
    EXPECT_TRUE(paused_with(all.run, "Withdraw how much? (1- 101 )? 101\n\n'Withdrawl was successful...'"))
        << all.run.dump();
    EXPECT_EQ(all.gold, " 151 ");
    EXPECT_EQ(all.balance, " 0 ");
}

TEST_F(Bank, DepositsAllTheGoldAndNothingWithoutGold) {
    const auto all = bank_then_save({.gold = 73, .bank_balance = 20}, "b73{enter}c");
    EXPECT_TRUE(paused_with(all.run, "Deposit how much? (1- 73 )? 73\n\n'Deposit was successful...'")) << all.run.dump();
    EXPECT_TRUE(paused_with(all.run, "c\n\n'Your balance is: 93 .'\n")) << all.run.dump();
    EXPECT_EQ(all.gold, " 0 ");
    EXPECT_EQ(all.balance, " 93 ");

    // Nor from a purse the gold bonus left below 0, which no amount could leave.
    for (int gold : {0, -20}) {
        const auto none = bank_then_save({.gold = gold, .bank_balance = 20}, "b");
        EXPECT_TRUE(paused_with(none.run, "b\n\n'No gold to deposit!'\n")) << none.run.dump();
        EXPECT_FALSE(paused_with(none.run, "Deposit how much"));
    }
}

TEST_F(Bank, EachAmountRoundsByItself) {
    const auto run = bank_then_save({.gold = 50, .bank_balance = 101}, "a1.5{enter}");
    EXPECT_EQ(run.balance, " 100 ");  // 99.5 to the even 100
    EXPECT_EQ(run.gold, " 52 ");      // 51.5 to the even 52
}

// Whatever is typed, the answer is the console's or the bank's, and only a
// good amount moves gold.
TEST_F(Bank, RefusesAmountsOutsideTheLimitsAndWhatIsNoNumber) {
    struct Case {
        std::string typed;
        std::string answer;  // and the question that follows it
    };
    const std::string again = "Try again.\nDeposit how much? (1- 30 )? 30\n";
    const std::string redo = "Redo from start\n? 30\n";
    const Case cases[] = {
        {"0", again},
        {"-5", again},
        {"-0", again},
        {"31", again},
        {"0.5", again},
        {"1e9", again},
        {std::string(300, '9'), redo},
        {"ten", redo},
        {"1,2", redo},
        {std::string(300, 'x'), redo},
        {"{esc}", again},
        {"12{esc}", again},
    };
    for (const auto& c : cases) {
        const auto after = bank_then_save({.gold = 30, .bank_balance = 0}, "b" + c.typed + "{enter}30{enter}");
        const int refused = pause_with(after.run, "'Deposit was successful...'");
        ASSERT_GE(refused, 0) << c.typed << after.run.dump();
        EXPECT_NE(pause_screen(after.run, refused).find(c.answer), std::string::npos)
            << c.typed << "\n" << pause_screen(after.run, refused);
        EXPECT_EQ(after.gold, " 0 ") << c.typed;
        EXPECT_EQ(after.balance, " 30 ") << c.typed;
    }
}

// Neither the purse nor the account wraps round past what 16 bits hold.
TEST_F(Bank, AnAmountThatWouldOverfillAPurseIsRefused) {
    const auto withdraw = bank_then_save({.gold = 32700, .bank_balance = 200}, "a68{enter}67{enter}");
    EXPECT_TRUE(paused_with(withdraw.run, "? 68\nTry again.\nWithdraw how much? (1- 200 )? 67\n"))
        << withdraw.run.dump();
    EXPECT_EQ(withdraw.gold, " 32767 ");
    EXPECT_EQ(withdraw.balance, " 133 ");
    const auto deposit = bank_then_save({.gold = 100, .bank_balance = 32700}, "b68{enter}67{enter}");
    EXPECT_EQ(deposit.gold, " 33 ");
    EXPECT_EQ(deposit.balance, " 32767 ");
}

// With the purse or the account already full no amount would do, so the
// bank does not ask for one it could only refuse forever.
TEST_F(Bank, AFullPurseOrAccountIsNotAskedForAnAmount) {
    struct Case {
        Purse purse;
        std::string keys, question;
    };
    const Case cases[] = {
        {{.gold = 32767, .bank_balance = 200}, "a1{enter}", "Withdraw how much"},
        {{.gold = 200, .bank_balance = 32767}, "b1{enter}", "Deposit how much"},
    };
    for (const auto& c : cases) {
        const auto after = bank_then_save(c.purse, c.keys);
        EXPECT_FALSE(paused_with(after.run, c.question)) << after.run.dump();
        EXPECT_EQ(after.run.dump().find(c.question), std::string::npos) << after.run.dump();
        EXPECT_TRUE(paused_with(after.run, c.keys.substr(0, 1) + "\nTry again.\n")) << after.run.dump();
        EXPECT_TRUE(paused_with(after.run, "'Very well, come back soon...'")) << after.run.dump();
        EXPECT_EQ(after.gold, " " + std::to_string(c.purse.gold) + " ");
        EXPECT_EQ(after.balance, " " + std::to_string(c.purse.bank_balance) + " ");
    }
}

TEST_F(Bank, AnyOtherKeyRedrawsTheBankWithoutThePauseOfTheFirstPass) {
    const auto direct = visit({}, "yq");
    const auto redrawn = visit({}, "yxq");
    // Only the echo of "x" adds a pause.
    EXPECT_EQ(pause_count(redrawn), pause_count(direct) + 1);
    const int echoed = pause_with(redrawn, menu + "x\n");
    ASSERT_GE(echoed, 0) << redrawn.dump();
    EXPECT_NE(pause_screen(redrawn, echoed + 1).find(menu + "q\n"), std::string::npos)
        << pause_screen(redrawn, echoed + 1);
    EXPECT_TRUE(paused_with(redrawn, "q\n\n'Very well, come back soon...'\n"));
    EXPECT_EQ(redrawn.code_at(11, 21), '@') << redrawn.dump();
}

TEST_F(Bank, TheBalanceOutlivesTheSavedGame) {
    bank_then_save({.gold = 80, .bank_balance = 5}, "b80{enter}");
    EXPECT_EQ(saved_line(saved_balance_line), " 85 ");
    // The saved game loaded again stands left of the door with the same account.
    const auto again = run_scenario("yHero{enter}{right}yc", world.folder());
    EXPECT_TRUE(paused_with(again, "c\n\n'Your balance is: 85 .'\n")) << again.dump();
}
