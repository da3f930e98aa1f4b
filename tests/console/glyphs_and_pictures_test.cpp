/*
 * Checks what Console draws and what can be read back from its screen: glyphs by cell, pictures
 * and boxes by pixel, and the palette. The fixture starts in MapMode, and tests that need pixels
 * switch to PictureMode first. Cells count from 1 and pixels from 0; a cell is 8 by 8 pixels in
 * PictureMode, so text and pixels can cover each other.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/palette.h"
#include "console/screen_text.h"
#include "tests/support/stepped_backend.h"

namespace {

struct Glyphs : ::testing::Test {
    SteppedBackend backend;
    Console con{backend, Folders{}};
    void SetUp() override { con.set_screen_mode(ScreenMode::MapMode); }
};

}  // namespace

TEST_F(Glyphs, CharAtRecognisesTheGlyphWhateverItsColour) {
    con.locate(4, 10);
    con.set_colour(12);
    con.print_text_inline("M");
    EXPECT_EQ(con.char_at(4, 10), 77);
    EXPECT_EQ(con.char_at(4, 11), 32);  // never written
    con.locate(5, 1);
    con.set_colour(0);
    con.print_text_inline("M");  // drawn in colour 0: blank
    EXPECT_EQ(con.char_at(5, 1), 32);
    con.set_colour(7);
    // The length is given because the text begins with a zero byte. Printing goes on at column 2,
    // after the invisible M; codes 0 and 255 read back as blanks, 0xCD as 205.
    con.print_text_inline(std::string("\x00\xFF\xCD", 3));
    EXPECT_EQ(con.char_at(5, 2), 32);
    EXPECT_EQ(con.char_at(5, 3), 32);
    EXPECT_EQ(con.char_at(5, 4), 205);
    EXPECT_EQ(con.char_at(25, 80), 32);
}

TEST_F(Glyphs, OnePixelPictureAndItsPlace) {
    con.set_screen_mode(ScreenMode::PictureMode);
    // A picture is its width in bits at 8 per pixel, its height, then the pixels: 8 bits is one
    // pixel, of colour 4.
    const std::array<std::int16_t, 3> dot{8, 1, 4};
    con.put_picture(98, 38, dot);
    EXPECT_EQ(con.screen().pixel(98, 38), 4);
    EXPECT_EQ(con.screen().palette[4], (Rgb6{42, 0, 0}));  // red
    EXPECT_EQ(con.screen().pixel(99, 38), 0);
}

TEST_F(Glyphs, PicturesReplaceEveryPixelAndCoverTheText) {
    con.set_screen_mode(ScreenMode::PictureMode);
    con.locate(1, 1);
    con.print_text_inline("AB");
    // Two pixels wide, two high: 1 2 / 3 0; colour 0 is drawn too.
    const std::array<std::int16_t, 4> square{16, 2, 0x0201, 0x0003};
    // Each word holds two pixels, low byte first: 0x0201 gives 1 then 2, and 0x0003 gives 3 then
    // 0.
    con.put_picture(0, 0, square);
    EXPECT_EQ(con.screen().pixel(0, 0), 1);
    EXPECT_EQ(con.screen().pixel(1, 0), 2);
    EXPECT_EQ(con.screen().pixel(0, 1), 3);
    EXPECT_EQ(con.screen().pixel(1, 1), 0);
    // The picture touches only the first cell, yet its whole letter is gone from the text; the B
    // beside it stays.
    EXPECT_EQ(screen_row_text(con.screen(), 1), " B");
}

TEST_F(Glyphs, PicturesPastTheEdgeOrPastTheirWordsAreRefused) {
    con.set_screen_mode(ScreenMode::PictureMode);
    const std::array<std::int16_t, 3> dot{8, 1, 4};
    // 64 by 64 pixels need 2048 words, and only one follows.
    const std::array<std::int16_t, 3> too_many_pixels{8 * 64, 64, 0};
    // Four bits make less than one pixel, so the width comes to 0.
    const std::array<std::int16_t, 3> no_width{4, 1, 0};
    for (auto [x, y, picture] : {std::tuple{320, 0, Picture(dot)}, std::tuple{0, 200, Picture(dot)},
                                 std::tuple{-1, 0, Picture(dot)}, std::tuple{0, 0, Picture(too_many_pixels)},
                                 std::tuple{0, 0, Picture(no_width)}}) {
        EXPECT_THROW(con.put_picture(x, y, picture), FatalError);
    }
    // The last pixel of the 320 by 200 screen is still allowed.
    EXPECT_NO_THROW(con.put_picture(319, 199, dot));
}

TEST_F(Glyphs, PaletteChangesRecolourAndModesResetThePalette) {
    con.set_screen_mode(ScreenMode::PictureMode);
    const Palette& start = default_picture_palette();
    EXPECT_EQ(start[15], (Rgb6{63, 63, 63}));
    EXPECT_EQ(start[16], (Rgb6{0, 0, 0}));
    EXPECT_EQ(start[31], (Rgb6{63, 63, 63}));
    EXPECT_EQ(start[32], (Rgb6{0, 0, 63}));
    EXPECT_EQ(start[40], (Rgb6{63, 0, 0}));
    EXPECT_EQ(start[104], (Rgb6{0, 0, 28}));
    EXPECT_EQ(start[247], (Rgb6{11, 12, 16}));
    EXPECT_EQ(start[248], (Rgb6{0, 0, 0}));
    con.set_palette(4, 1, 2, 3);
    EXPECT_EQ(con.screen().palette[4], (Rgb6{1, 2, 3}));
    // Setting the mode already in use also restores the palette.
    con.set_screen_mode(ScreenMode::PictureMode);
    EXPECT_EQ(con.screen().palette[4], (Rgb6{42, 0, 0}));
}

TEST_F(Glyphs, BoxesOutlineOrFill) {
    con.set_screen_mode(ScreenMode::PictureMode);
    // Both corners belong to the box.
    con.draw_box(10, 10, 13, 12, 9, false);
    EXPECT_EQ(con.screen().pixel(10, 10), 9);
    EXPECT_EQ(con.screen().pixel(13, 12), 9);
    EXPECT_EQ(con.screen().pixel(11, 11), 0);
    con.draw_box(20, 20, 22, 22, 5, true);
    EXPECT_EQ(con.screen().pixel(21, 21), 5);
}

// Printing what a cell already shows costs nothing, but pixels drawn over a
// cell since mean the text is drawn again.
TEST_F(Glyphs, TheSameTextAgainRedrawsOnlyCellsThatPixelsCovered) {
    const auto print_at = [&](int column, int colour, const std::string& text) {
        con.locate(3, column);
        con.set_colour(colour);
        con.print_text_inline(text);
    };
    print_at(1, 12, "MM");
    print_at(4, 0, std::string(1, '\0'));  // a "cell with no text" that was printed
    // Taken after the first printing, so any redraw of these unchanged cells would show as a new
    // version.
    const auto version = con.screen().version;
    print_at(1, 12, "MM");
    EXPECT_EQ(con.screen().version, version);

    // Row 3 starts at pixel line (3 - 1) * 8 = 16, and column 4 at pixel (4 - 1) * 8 = 24.
    con.draw_box(0, 16, 3, 19, 12, true);  // half of the first cell, an "M"-less shape
    con.draw_box(24, 16, 31, 23, 5, true);  // all of the code-0 cell
    print_at(1, 12, "MM");
    print_at(4, 0, std::string(1, '\0'));
    EXPECT_EQ(con.char_at(3, 1), 'M');
    EXPECT_EQ(con.char_at(3, 2), 'M');
    // The filled box no longer shows, so this cell was redrawn although its code and colour had
    // not changed.
    EXPECT_EQ(con.char_at(3, 4), 32);
    EXPECT_EQ(con.screen().pixel(2, 16), 0);  // the glyph's own background again
}
