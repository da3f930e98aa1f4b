/*
 * Checks the picture tool from source text to packed words, then the rules for placing a picture
 * on the screen. Good sources go through parse_pixel_art into picture_words or spr_text and are
 * compared with exact values. Broken ones run as a table, where the error must carry the right
 * line and a telling phrase.
 */
#include <gtest/gtest.h>

#include "tools/picture/placement.h"
#include "tools/picture/spr_file.h"

namespace {

TEST(PictureTool, OnePixelPicture) {
    const PixelArt art = parse_pixel_art("size 1 1\nlegend\nR 4 red\npixels\nR\n");
    // The first word is the width in bits, 1 pixel * 8, then come the height and the pixel data.
    EXPECT_EQ(picture_words(art), (std::vector<std::int16_t>{8, 1, 4}));
    EXPECT_EQ(spr_text(art), "0\r\n0\r\n2\r\n8,1,4\r\n");
}

TEST(PictureTool, PixelsPackLeftInLowByteAndHighIndicesGoNegative) {
    // 200 | 201 << 8 is 51656, which a signed 16-bit word holds as -13880.
    const PixelArt art = parse_pixel_art("size 3 1\nlegend\na 200\nb 201\nc 7\npixels\nabc\n");
    // The width is 3 * 8 = 24. The odd third pixel sits alone in the low byte of its word, leaving
    // the high byte 0.
    EXPECT_EQ(picture_words(art), (std::vector<std::int16_t>{24, 1, -13880, 7}));
}

TEST(PictureTool, FullSmallBufferEndsAtIndex2049) {
    std::string source = "size 64 64\nlegend\n. 0\npixels\n";
    for (int r = 0; r < 64; ++r) {
        source += std::string(64, '.') + "\r\n";  // CR LF sources read the same
    }
    // 64 * 64 pixels at two to a word make 2048 words; with the two leading words that is 2050, so
    // the last index is 2049.
    EXPECT_EQ(picture_words(parse_pixel_art(source)).size() - 1, 2049u);
}

PixelArt blank(int width, int height) {
    return PixelArt{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
}

TEST(PictureTool, PlacementKeepsBufferScreenAndText) {
    // The fight picture stands at (98, 38) above the panel that starts on pixel row 99.
    const Placement fight{4096, 98, 38, 99};
    // 61 rows from row 38 end on row 98, just above the text; a 62nd would cover row 99.
    EXPECT_EQ(placement_fault(blank(64, 61), fight), "");
    EXPECT_NE(placement_fault(blank(64, 62), fight).find("covers the scene's text"), std::string::npos);
    // 65 * 64 = 4160 pixels exceed the buffer. This picture also reaches the text rows, yet the
    // buffer must be named.
    EXPECT_NE(placement_fault(blank(65, 64), fight).find("buffer of 4096"), std::string::npos);
    // 98 + 223 = 321 passes the 320 pixel width, while 222 ends exactly at the edge.
    EXPECT_NE(placement_fault(blank(223, 10), fight).find("edge of the screen"), std::string::npos);
    EXPECT_EQ(placement_fault(blank(222, 10), Placement{8192, 98, 38, 99}), "");
}

struct BadSource {
    const char* name;
    const char* text;
    // Counted from 1; 0 marks a fault of the source as a whole, such as missing rows.
    int line;
    const char* words;
};

void PrintTo(const BadSource& c, std::ostream* out) { *out << c.name; }

class BadPicture : public testing::TestWithParam<BadSource> {};

TEST_P(BadPicture, NamesTheLine) {
    const BadSource& bad = GetParam();
    try {
        parse_pixel_art(bad.text);
        // Reached only if the parser throws nothing; an exception of another type also fails the
        // test.
        FAIL() << "accepted";
    } catch (const PictureError& error) {
        EXPECT_EQ(error.line, bad.line);
        EXPECT_NE(error.message.find(bad.words), std::string::npos) << error.message;
    }
}

const BadSource bad_sources[] = {
    {"NoSize", "legend\n", 1, "size must come first"},
    {"TooWide", "size 321 1\n", 1, "320"},
    {"UnknownPixel", "size 2 1\nlegend\na 1\npixels\nab\n", 5, "'b' is not in the legend"},
    {"ShortRow", "size 3 2\nlegend\na 1\npixels\naaa\naa\n", 6, "2 characters"},
    {"MissingRows", "size 1 2\nlegend\na 1\npixels\na\n", 0, "1 rows"},
    {"IndexTooBig", "size 1 1\nlegend\na 256\n", 3, "0 to 255"},
    {"LegendTwice", "size 1 1\nlegend\na 1\na 2\n", 4, "twice"},
    {"Empty", "", 0, "no size"},
};

INSTANTIATE_TEST_SUITE_P(Sources, BadPicture, testing::ValuesIn(bad_sources),
                         [](const testing::TestParamInfo<BadSource>& param) { return param.param.name; });

}  // namespace
