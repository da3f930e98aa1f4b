// The terminal's frames: what a screen becomes, and whether the bytes sent
// for a change bring a terminal exactly to the new frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/terminal/frame.h"
#include "frontends/terminal/frame_encoder.h"
#include "frontends/terminal/picture_cells.h"
#include "frontends/terminal/screen_painter.h"
#include "tests/presentation/tiny_terminal.h"

namespace {

class ConsoleScreen : public ::testing::Test {
protected:
    HeadlessBackend backend{KeyScript{}, 0, nullptr, nullptr};
    Console console{backend, Folders{}};
};

// The glyphs of count cells of a frame's line, blanks at the end removed.
std::string frame_text(const Frame& frame, int line, int from, int count) {
    std::string text;
    std::size_t end = 0;
    for (int column = from; column < from + count; ++column) {
        append_utf8(text, frame.at(line, column).glyph);
        end = frame.at(line, column).glyph == U' ' ? end : text.size();
    }
    text.resize(end);
    return text;
}

}  // namespace

TEST_F(ConsoleScreen, MapModeCellsShowTheirGlyphInTheirColour) {
    console.set_screen_mode(ScreenMode::MapMode);
    console.locate(3, 5);
    console.set_colour(14);
    console.print_text_inline("\x01\x7f\xdb");
    console.set_colour(6);
    console.print_text_inline("A");
    console.set_colour(0);
    console.print_text_inline("B");  // colour 0 cannot be seen
    const Frame frame = frame_of_screen(console.screen(), nullptr);
    EXPECT_EQ(frame.at(2, 4), (TermCell{U'\u263A', 0xFFFF55, 0}));
    EXPECT_EQ(frame.at(2, 5), (TermCell{U'\u2302', 0xFFFF55, 0}));
    EXPECT_EQ(frame.at(2, 6), (TermCell{U'\u2588', 0xFFFF55, 0}));
    EXPECT_EQ(frame.at(2, 7), (TermCell{U'A', 0xAA5500, 0}));
    EXPECT_EQ(frame.at(2, 8), blank_cell(0));
    EXPECT_EQ(frame.at(0, 0), blank_cell(0));
    EXPECT_FALSE(has_pixels_outside_text(console.screen()));
}

// The terminal cells of a picture block are wider than the text's cells:
// a row's text starts where its first glyph's text cell begins and runs on
// one cell a character, blanks as the screen has them, on its line in the
// middle of the row's block.
TEST_F(ConsoleScreen, PictureTextReadsAsTheScreensRowsInBlocksOfAnySize) {
    console.set_screen_mode(ScreenMode::PictureMode);
    console.set_palette(0, 0, 0, 42);
    console.set_palette(200, 63, 0, 0);
    console.locate(21, 1);
    console.set_colour(200);
    console.print_text_inline("Keep the");
    console.locate(1, 36);
    console.print_text_inline("Right");  // the last five text cells of its row
    console.locate(10, 4);
    console.print_text_inline("(1-");
    console.locate(10, 9);  // two cells never written, then printed blanks
    console.print_text_inline("50  )?");
    console.draw_box(0, 0, 15, 7, 200, true);  // under the row's first two cells
    struct Case {
        FrameSize size;
        int top, line, tenth;  // the lines of rows 1, 21 and 10
        int right, bracket;    // the first columns of "Right" and of "(1-"
    };
    const std::vector<Case> cases = {
        {{67, 25}, 0, 20, 9, 59, 5},
        {{133, 50}, 0, 40, 18, 116, 10},
        {{267, 100}, 1, 81, 37, 234, 20},
    };
    const std::uint32_t blue = 0x0000AA;
    const auto letter = [](char32_t glyph) { return TermCell{glyph, 0xFF0000, 0x0000AA}; };
    for (const Case& c : cases) {
        Frame picture(c.size);
        for (auto& cell : picture.cells) {
            cell = TermCell{U'\u2580', 1, 2};
        }
        const Frame frame = frame_of_screen(console.screen(), &picture, c.size);
        const std::string size = std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows);
        EXPECT_EQ(frame.at(c.line, 0), letter(U'K')) << size;
        EXPECT_EQ(frame.at(c.line, 4), blank_cell(blue)) << size;
        EXPECT_EQ(frame.at(c.line, 5), letter(U't')) << size;
        EXPECT_EQ(frame_text(frame, c.line, 0, 9), "Keep the") << size;
        EXPECT_EQ(frame.at(c.top, c.right), letter(U'R')) << size;
        EXPECT_EQ(frame_text(frame, c.top, c.right, 5), "Right") << size;
        EXPECT_EQ(frame.at(c.top, c.size.columns - 1), blank_cell(blue)) << size << ": text to the last column";
        EXPECT_EQ(frame.at(c.tenth, c.bracket - 1), picture.at(0, 0)) << size << ": no text there";
        EXPECT_EQ(frame_text(frame, c.tenth, c.bracket, 11), "(1-  50  )?") << size;
        EXPECT_EQ(frame.at(c.line + 1, 0), c.size.rows == 25 ? picture.at(0, 0) : blank_cell(blue))
            << size << ": the row's other lines hold its background";
        // Pixels outside text take the picture's cells, under text they do not.
        EXPECT_EQ(frame.at(c.line, c.size.columns - 1), picture.at(0, 0)) << size;
        EXPECT_EQ(frame.at(c.size.rows - 1, 0), picture.at(0, 0)) << size;
    }
}

// The pixels fill the whole frame at any size, the picture redrawn at each.
TEST_F(ConsoleScreen, PictureCellsFillFramesOfAnySize) {
    console.set_screen_mode(ScreenMode::PictureMode);
    console.set_palette(1, 63, 0, 0);
    console.set_palette(2, 0, 63, 0);
    console.draw_box(0, 0, 159, 199, 1, true);
    console.draw_box(160, 0, 319, 199, 2, true);
    PictureCells cells;
    for (const FrameSize size : {FrameSize{67, 25}, FrameSize{133, 50}, FrameSize{67, 25}}) {
        const Frame frame = cells.render(console.screen(), size);
        ASSERT_EQ(frame.size(), size);
        const int middle = size.columns / 2;
        for (const int row : {0, size.rows - 1}) {
            EXPECT_EQ(frame.at(row, 0), blank_cell(0xFF0000)) << size.columns;
            EXPECT_EQ(frame.at(row, middle - 1), blank_cell(0xFF0000)) << size.columns;
            EXPECT_EQ(frame.at(row, middle + 1), blank_cell(0x00FF00)) << size.columns;
            EXPECT_EQ(frame.at(row, size.columns - 1), blank_cell(0x00FF00)) << size.columns;
        }
    }
}

TEST(ColourParameters, ExactColoursOrTheNearestTheTerminalHas) {
    struct Case {
        std::uint32_t rgb;
        bool background;
        ColourDepth depth;
        std::string parameters;
    };
    const std::vector<Case> cases = {
        {0xAA5500, false, ColourDepth::truecolor, "38;2;170;85;0"},
        {0x000000, true, ColourDepth::truecolor, "48;2;0;0;0"},
        {0xAA5500, false, ColourDepth::basic16, "33"},  // brown is the terminal's yellow
        {0xFF5555, false, ColourDepth::basic16, "91"},
        {0x0000AA, true, ColourDepth::basic16, "44"},
        {0xFFFFFF, true, ColourDepth::basic16, "107"},
        {0xFFFFFF, false, ColourDepth::palette256, "38;5;231"},
        {0x000000, true, ColourDepth::palette256, "48;5;16"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colour_parameters(c.rgb, c.background, c.depth), c.parameters) << std::hex << c.rgb;
    }
    EXPECT_EQ(colour_depth_from("truecolor", "xterm"), ColourDepth::truecolor);
    EXPECT_EQ(colour_depth_from("24bit", nullptr), ColourDepth::truecolor);
    EXPECT_EQ(colour_depth_from(nullptr, "tmux-256color"), ColourDepth::palette256);
    EXPECT_EQ(colour_depth_from("", "xterm"), ColourDepth::basic16);
    EXPECT_EQ(colour_depth_from(nullptr, nullptr), ColourDepth::basic16);
}

// Random frames one after another, each sent as changes, in a terminal
// larger than the frame: the terminal must end up showing each exactly.
TEST(FrameEncoder, ChangesBringTheTerminalToEachFrame) {
    constexpr int columns = 100;
    constexpr int rows = 30;
    constexpr int origin_row = 2;
    constexpr int origin_column = 10;
    std::mt19937 random(7);
    const std::vector<char32_t> glyphs{U' ', U'a', U'\u2550', U'\u263A', U'\u2588', U'.'};
    const std::vector<std::uint32_t> colours{0, 0xAA5500, 0xFFFFFF, 0x5555FF};
    for (const int terminal_columns : {columns, origin_column + frame_columns}) {
        TinyTerminal terminal(terminal_columns, rows);
        FrameEncoder encoder(ColourDepth::truecolor, terminal_columns);
        terminal.play(encoder.clear(origin_row, origin_column));
        Frame frame;
        for (int round = 0; round < 60; ++round) {
            // Few changes, many, or a whole new screen.
            const int changes = round % 3 == 0 ? 3 : round % 3 == 1 ? 200 : 2000;
            for (int i = 0; i < changes; ++i) {
                const int row = static_cast<int>(random() % frame_rows);
                const int column = static_cast<int>(random() % frame_columns);
                const char32_t glyph = glyphs[random() % glyphs.size()];
                const std::uint32_t bg = random() % 4 == 0 ? colours[random() % colours.size()] : 0;
                frame.at(row, column) =
                    glyph == U' ' ? blank_cell(bg) : TermCell{glyph, colours[1 + random() % 3], bg};
            }
            terminal.play(encoder.update(frame));
            for (int row = 0; row < frame_rows; ++row) {
                for (int column = 0; column < frame_columns; ++column) {
                    ASSERT_EQ(terminal.cell(origin_row + row, origin_column + column), frame.at(row, column))
                        << "round " << round << " at " << row << "," << column;
                }
            }
            EXPECT_TRUE(encoder.update(frame).empty()) << "nothing changed, nothing sent";
        }
    }
}

TEST(FrameEncoder, OneChangedCellCostsFewBytes) {
    FrameEncoder encoder(ColourDepth::truecolor, frame_columns);
    encoder.clear(0, 0);
    Frame frame;
    for (int column = 0; column < frame_columns; ++column) {
        frame.at(5, column) = TermCell{U'\u2550', 0xAAAAAA, 0};
    }
    encoder.update(frame);
    frame.at(11, 33) = TermCell{U'\u263A', 0xFFFF55, 0};
    EXPECT_EQ(encoder.update(frame), "\x1b[12;34H\x1b[38;2;255;255;85m\u263A");
    // The next cell along needs neither a move nor a colour.
    frame.at(11, 34) = TermCell{U'x', 0xFFFF55, 0};
    EXPECT_EQ(encoder.update(frame), "x");
}

// The note of a terminal too small for the game, broken at blanks to fit it.
TEST(TooSmallTerminal, TheNoteFitsTheTerminal) {
    struct Case {
        int columns, rows;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {58, 20, {"Ombrak needs a terminal of at least 80x25; this one is", "58x20."}},
        {79, 30, {"Ombrak needs a terminal of at least 80x25; this one is 79x30."}},
        {12, 3, {"Ombrak needs", "a terminal", "of at least"}},
        {4, 2, {"Ombr", "need"}},
    };
    for (const Case& c : cases) {
        TinyTerminal terminal(c.columns, c.rows);
        terminal.play(too_small_message(c.columns, c.rows));
        std::vector<std::string> lines;
        for (int row = 0; row < c.rows; ++row) {
            if (const std::string line = terminal.line_text(row); !line.empty()) {
                lines.push_back(line);
            }
        }
        EXPECT_EQ(lines, c.lines) << c.columns << "x" << c.rows;
    }
}
