/*
 * Takes one Screen through a run of edits and checks that a newer version alone does not count as
 * a new look: the pixels, cells or palette must differ from what was last taken.
 */
#include <gtest/gtest.h>

#include "frontends/shown_screen.h"

TEST(ShownScreen, OnlyAScreenThatLooksDifferentIsShownAgain) {
    ShownScreen shown;
    Screen screen;
    EXPECT_TRUE(shown.take_if_new(screen));
    EXPECT_FALSE(shown.take_if_new(screen));

    // Changed and changed back between two looks: nothing to draw.
    screen.pixels[100] = 7;
    screen.cells[3] = Cell{'A', 7};
    ++screen.version;
    screen.pixels[100] = 0;
    screen.cells[3] = Cell{};
    ++screen.version;
    EXPECT_FALSE(shown.take_if_new(screen));
    EXPECT_TRUE(shown.is_current(screen));

    // The unary plus turns each lambda into a plain function pointer, giving the three one type to
    // loop over.
    for (auto change : {+[](Screen& s) { s.pixels[640 * 199] = 3; }, +[](Screen& s) { s.cells[0] = Cell{' ', 4}; },
                        +[](Screen& s) { s.palette[9] = Rgb6{1, 2, 3}; }}) {
        change(screen);
        ++screen.version;
        EXPECT_TRUE(shown.take_if_new(screen));
    }

    // After forget even an unchanged screen counts as new.
    shown.forget();
    EXPECT_TRUE(shown.take_if_new(screen));
}
