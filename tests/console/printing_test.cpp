/*
 * Checks the console's text output against the screen it leaves behind: wrapping, scrolling, line
 * ends, colours and range checks. Each test starts on a fresh console in map mode, 80 columns by
 * 25 rows; some switch to picture mode, which has 40 columns. Text goes in through the print calls
 * and is read back as whole rows, single cells or pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/screen_text.h"
#include "tests/support/stepped_backend.h"

namespace {

// The backend stands before the console because members are built in that order and the console is
// constructed from it. Rows read back through row() come without their trailing blanks.
struct Printing : ::testing::Test {
    SteppedBackend backend;
    Console con{backend, Folders{}};
    void SetUp() override { con.set_screen_mode(ScreenMode::MapMode); }
    std::string row(int n) const { return screen_row_text(con.screen(), n); }
};

}  // namespace

TEST_F(Printing, AFullRowLeavesTheCursorPastTheEnd) {
    const std::string eighty(80, 'x');
    con.print_text_inline(eighty);
    EXPECT_EQ(con.cursor_row(), 1);
    // Column 81 means the row is full but the wrap is still pending; only another character
    // carries it out.
    EXPECT_EQ(con.cursor_column(), 81);
    con.print_text_inline("y");  // the next character starts the next row
    EXPECT_EQ(row(2), "y");

    con.locate(5, 1);
    // The pending wrap and the line end count as one move, so the cursor goes from row 5 to row 6.
    con.print_text(eighty);  // one row down, not two
    EXPECT_EQ(con.cursor_row(), 6);
    EXPECT_EQ(con.cursor_column(), 1);
}

TEST_F(Printing, TwentyRowsOfEightyFillTheMapArea) {
    con.locate(1, 1);
    for (int r = 0; r < 20; ++r) {
        // The last of these fills row 20 to its end. Without a further character nothing moves on,
        // so row 21 stays empty.
        con.print_text_inline(std::string(80, static_cast<char>('A' + r)));
    }
    EXPECT_EQ(row(1), std::string(80, 'A'));
    EXPECT_EQ(row(20), std::string(80, 'T'));
    EXPECT_EQ(row(21), "");
}

TEST_F(Printing, AnItemThatDoesNotFitStartsANewRow) {
    con.locate(3, 78);
    con.print_number_inline(100.0f);  // " 100 " needs five columns, three are left
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), " 100");
    con.locate(6, 76);
    // Columns 76 to 80 are five places, just enough for five characters.
    con.print_text_inline("abcde");  // ends exactly in column 80: fits
    EXPECT_EQ(row(6), std::string(75, ' ') + "abcde");
    con.locate(8, 1);
    // A new row would not help an item of 100 characters, so it is split into 80 and 20.
    con.print_text_inline(std::string(100, 'z'));  // longer than a row from column 1: wraps
    EXPECT_EQ(row(8), std::string(80, 'z'));
    EXPECT_EQ(row(9), std::string(20, 'z'));
}

TEST_F(Printing, PictureModeWrapsAtFortyColumns) {
    con.set_screen_mode(ScreenMode::PictureMode);
    con.locate(21, 1);
    con.print_text("Keep the dream alive! Support ASCII     games!");
    // The words up to ASCII take 35 columns and the five blanks fill the row to 40, so the next
    // word begins row 22.
    EXPECT_EQ(row(21), "Keep the dream alive! Support ASCII");
    EXPECT_EQ(row(22), "games!");
}

TEST_F(Printing, TheTextWindowScrollsAtRow24AndRow25NeverScrolls) {
    con.locate(1, 1);
    con.print_text("top");
    con.locate(25, 1);
    con.print_text_inline("status");
    con.locate(24, 1);
    con.print_text("bottom");  // the new line scrolls rows 1-24
    EXPECT_EQ(row(23), "bottom");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(row(25), "status");
    EXPECT_EQ(con.cursor_row(), 24);
    EXPECT_NE(row(1), "top");

    con.locate(25, 1);
    // This second scroll moves "bottom" up again, from row 23 to row 22.
    con.print_text("");  // from row 25 a new line scrolls and lands on row 24
    EXPECT_EQ(con.cursor_row(), 24);
    EXPECT_EQ(row(22), "bottom");
    EXPECT_EQ(row(25), "status");
}

TEST_F(Printing, CarriageReturnInATextStartsANewLine) {
    con.locate(2, 5);
    con.print_text_inline("ab\rcd");
    EXPECT_EQ(row(2), "    ab");
    EXPECT_EQ(row(3), "cd");
    con.locate(10, 1);
    con.print_text_inline(std::string("\x01\x0F\xDB", 3));  // codes 1 and 15 are glyphs
    EXPECT_EQ(row(10), "☺☼█");
}

TEST_F(Printing, GlyphsAreDrawnInTheForegroundOnBlack) {
    con.locate(1, 1);
    con.set_colour(12);
    con.print_text_inline("M");
    EXPECT_EQ(con.screen().cell(1, 1).colour, 12);
    // 'M' has its top-left pixel set in the font, its right column blank.
    EXPECT_EQ(con.screen().pixel(0, 0), 12);
    EXPECT_EQ(con.screen().pixel(7, 0), 0);
}

TEST_F(Printing, RangeErrorsAreIllegalFunctionCalls) {
    // True only for a FatalError with this very message; a call that returns normally, or fails
    // with another message, counts as false.
    const auto illegal = [](auto&& call) {
        try {
            call();
        } catch (const FatalError& error) {
            return error.message == "Illegal function call";
        }
        return false;
    };
    EXPECT_TRUE(illegal([&] { con.locate(0, 1); }));
    EXPECT_TRUE(illegal([&] { con.locate(26, 1); }));
    EXPECT_TRUE(illegal([&] { con.locate(1, 81); }));
    EXPECT_TRUE(illegal([&] { con.set_colour(16); }));
    EXPECT_TRUE(illegal([&] { con.char_at(1, 0); }));
    EXPECT_TRUE(illegal([&] { con.set_palette(1, 0, 0, 0); }));  // map mode has no palette
    con.set_screen_mode(ScreenMode::PictureMode);
    EXPECT_TRUE(illegal([&] { con.locate(1, 41); }));
    EXPECT_TRUE(illegal([&] { con.set_palette(1, 64, 0, 0); }));
    // The colour limit depends on the mode: 16 was refused in map mode above, while picture mode
    // takes 255.
    EXPECT_NO_THROW(con.set_colour(255));
}
