#include <gtest/gtest.h>

#include <cstdint>

#include "tests/town/shop_visit.h"

TEST(ShopDoor, AsksUntilYOrNAndNLeavesThePlayerOnTheDoor) {
    ShopVisit visit('u');
    const auto run = visit.visit({}, "x{enter}n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.code_at(11, 22), '@') << run.dump();
    const int answered = pause_with(run, "Enter this shop? <y/n>:n\n");
    ASSERT_GE(answered, 0) << run.dump();
    EXPECT_EQ(run.colour_at(21, 1), 14);  // the label of the door, as on every wait
    EXPECT_EQ(run.row(21), "The town shop.");
}

TEST(ShopDoor, TheFortuneTellerIsNeverOpen) {
    ShopVisit visit('y');
    const auto run = visit.visit({.gold = 900}, "y");
    EXPECT_TRUE(paused_with(run, "\nThis shop is not open right now.\n")) << run.dump();
    EXPECT_EQ(run.code_at(11, 22), '@') << run.dump();
    EXPECT_EQ(run.row(21), "A fortuneteller.");
    EXPECT_NE(run.row(22).find("Gold: 900 "), std::string::npos);
}

// The theme of a shop on every pass; leaving brings the city's back, except
// after healing.
TEST(ShopDoor, EachPassStartsTheShopsThemeAndLeavingTheCitys) {
    struct Case {
        char door;
        int gold;
        std::string keys;
        std::string themes;  // after the title's 1 and the saved game's 2
    };
    const Case cases[] = {
        {'n', 500, "yr", "54"},
        {'n', 500, "ya", "5"},
        {'n', 499, "yar", "554"},
        {'-', 50, "yxq", "664"},
        {'u', 50, "yb0l", "774"},
        {'y', 50, "y", ""},
    };
    for (const auto& c : cases) {
        ShopVisit visit(c.door);
        EXPECT_EQ(visit.themes_of_visit({.gold = c.gold}, c.keys), "12" + c.themes) << c.door << " " << c.keys;
    }
}

// Each shop's picture (one red pixel here) and its first words at their places.
TEST(ShopDoor, EachShopShowsItsPictureAndWordsAtTheirPlaces) {
    struct Case {
        char door;
        int x, y;
        int row;
        std::string words;
    };
    const Case cases[] = {
        {'n', 5, 1, 10, "The doctor says:"},
        {'-', 15, 15, 12, "The bank teller says:"},
        {'u', 5, 1, 10, "The clerk says:"},
    };
    for (const auto& c : cases) {
        ShopVisit visit(c.door);
        const auto run = visit.visit({}, "y");
        const Screen& screen = run.screen;
        ASSERT_EQ(screen.columns, 40) << c.door;
        int red_pixels = 0;
        for (std::uint8_t pixel : screen.pixels) {
            red_pixels += pixel == 4 ? 1 : 0;
        }
        EXPECT_EQ(red_pixels, 1) << c.door;
        EXPECT_EQ(screen.pixel(c.x, c.y), 4) << c.door;
        EXPECT_EQ(run.row(c.row), c.words) << c.door << run.dump();
    }
}
