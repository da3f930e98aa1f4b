// Pictures in pixels: what the terminal's answers say it draws, and what a
// picture scene sends as sixels or kitty graphics: the image once, again
// only when it changes, the text as text, nothing left when the scene ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/console.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/rgb.h"
#include "frontends/terminal/picture_image.h"
#include "frontends/terminal/screen_painter.h"
#include "frontends/terminal/terminal_graphics.h"
#include "tests/presentation/tiny_terminal.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int images_in(const std::string& bytes) {
    int count = 0;
    for (const std::string start : {"\x1bP", "\x1b_Ga=T"}) {
        for (auto at = bytes.find(start); at != std::string::npos; at = bytes.find(start, at + 1)) {
            ++count;
        }
    }
    return count;
}

class PictureScene : public ::testing::Test {
protected:
    void SetUp() override {
        console.set_screen_mode(ScreenMode::PictureMode);
        console.set_palette(1, 63, 32, 0);
        console.draw_box(0, 0, 319, 151, 1, true);  // rows 1 to 19
        console.draw_box(40, 40, 119, 79, 40, true);
        console.locate(21, 1);
        console.set_colour(15);
        console.print_text("Keep the dream alive!");
    }
    HeadlessBackend backend{KeyScript{}, 0, nullptr, nullptr};
    Console console{backend, Folders{}};
};

}  // namespace

TEST(TerminalAnswers, AreTakenOutOfTheKeys) {
    struct Case {
        const char* terminal;
        std::string bytes;
        std::string keys;
        bool kitty, sixel, attributes;
        int registers, cell_width, cell_height;
    };
    const std::vector<Case> cases = {
        {"xterm -ti vt340", "\x1b[?1;0;1024S\x1b[?63;1;2;4;6;9;15;16;22;28c", "", false, true, true, 1024, 0, 0},
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;17;8t\x1b[?62;c", "", true, false, true, 0, 8, 17},
        {"tmux", "\x1b[?1;2c", "", false, false, true, 0, 0, 0},
        {"no kitty graphics", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;22c", "", false, false, true, 0, 0, 0},
        {"keys around", "a\x1b[A\x1b[?1;2cb\x1b[6~", "a\x1b[Ab\x1b[6~", false, false, true, 0, 0, 0},
        {"half an answer", "x\x1b[?62;4", "x\x1b[?62;4", false, false, false, 0, 0, 0},
        {"a sixel error", "\x1b[?1;3;0S\x1b[?64;4c", "", false, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TerminalAnswers answers;
        std::string bytes = c.bytes;
        take_answers(bytes, answers);
        EXPECT_EQ(bytes, c.keys) << c.terminal;
        EXPECT_EQ(answers.kitty, c.kitty) << c.terminal;
        EXPECT_EQ(answers.sixel, c.sixel) << c.terminal;
        EXPECT_EQ(answers.attributes, c.attributes) << c.terminal;
        EXPECT_EQ(answers.colour_registers, c.registers) << c.terminal;
        EXPECT_EQ(answers.cell_width, c.cell_width) << c.terminal;
        EXPECT_EQ(answers.cell_height, c.cell_height) << c.terminal;
    }
    // The rest of an answer read later completes it.
    TerminalAnswers answers;
    std::string bytes = "\x1b[?62;4";
    take_answers(bytes, answers);
    bytes += "c";
    take_answers(bytes, answers);
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(answers.sixel);

    TerminalAnswers both;
    both.kitty = both.sixel = true;
    TerminalAnswers sixel_only;
    sixel_only.sixel = true;
    EXPECT_EQ(picture_way(GraphicsChoice::automatic, both), PictureWay::kitty);
    EXPECT_EQ(picture_way(GraphicsChoice::automatic, sixel_only), PictureWay::sixel);
    EXPECT_EQ(picture_way(GraphicsChoice::automatic, TerminalAnswers{}), PictureWay::symbols);
    EXPECT_EQ(picture_way(GraphicsChoice::sixel, both), PictureWay::sixel);
    EXPECT_EQ(picture_way(GraphicsChoice::symbols, both), PictureWay::symbols);
    EXPECT_EQ(picture_way(GraphicsChoice::kitty, TerminalAnswers{}), PictureWay::kitty);
}

TEST_F(PictureScene, TheImageIsSentOnceAndAgainOnlyWhenItChanges) {
    for (const PictureWay way : {PictureWay::kitty, PictureWay::sixel}) {
        const std::string name = way == PictureWay::kitty ? "kitty" : "sixel";
        SetUp();
        TinyTerminal terminal(80, 25);
        ScreenPainter painter(ColourDepth::truecolor, 80, 25, PictureDrawing{way, 8, 16, 256});
        const std::string first = painter.paint(console.screen());
        terminal.play(first);
        EXPECT_EQ(images_in(first), 1) << name;
        EXPECT_LT(first.size(), 96u * 1024) << name;
        EXPECT_EQ(terminal.line_text(20, 6), "Keep the dream alive!") << name << ": the text stays text";
        EXPECT_EQ(terminal.line_text(5, 0), "") << name << ": the picture is no text";

        // A line of text: no image, few bytes.
        console.locate(23, 3);
        console.print_text("Gold: 20");
        const std::string text = painter.paint(console.screen());
        terminal.play(text);
        EXPECT_EQ(images_in(text), 0) << name;
        EXPECT_LT(text.size(), 200u) << name;
        EXPECT_EQ(terminal.line_text(22, 9), "Gold: 20") << name;
        EXPECT_EQ(painter.paint(console.screen()), "") << name << ": nothing new, nothing sent";

        // A palette flash of a colour in the picture sends it again.
        console.set_palette(40, 0, 63, 0);
        const std::string flash = painter.paint(console.screen());
        terminal.play(flash);
        EXPECT_EQ(images_in(flash), 1) << name;
        EXPECT_EQ(terminal.line_text(20, 6), "Keep the dream alive!") << name;

        // The scene ends: the image goes with it.
        console.set_screen_mode(ScreenMode::MapMode);
        console.locate(1, 1);
        console.set_colour(7);
        console.print_text("map");
        const std::string map = painter.paint(console.screen());
        EXPECT_TRUE(has(map, "\x1b[2J")) << name;
        EXPECT_EQ(has(map, "\x1b_Ga=d,d=I"), way == PictureWay::kitty) << name;
        terminal.play(map);
        EXPECT_EQ(images_in(map), 0) << name;
        EXPECT_EQ(terminal.line_text(0), "map") << name;
    }
}

// A sixel reaching the terminal's last line would scroll it: such a picture
// is drawn from the corner with sixel scrolling off; a shorter one from its
// own top-left cell.
TEST_F(PictureScene, SixelsNeverScrollTheTerminal) {
    struct Case {
        int columns, rows;
        std::string start;
    };
    const std::vector<Case> cases = {
        {80, 25, "\x1b[?80h\x1bP0;1;0q\"1;1;584;400"},  // 6 columns of margin, 67×25 cells of 8×16
        {80, 40, "\x1b[6;1H\x1bP0;1;0q\"1;1;640;480"},  // 80×30 cells from row 6
    };
    for (const Case& c : cases) {
        ScreenPainter painter(ColourDepth::truecolor, c.columns, c.rows, PictureDrawing{PictureWay::sixel, 8, 16, 256});
        const std::string out = painter.paint(console.screen());
        const std::size_t image = out.find(c.start);
        ASSERT_NE(image, std::string::npos) << c.rows;
        const std::size_t end = out.find("\x1b\\", image);
        EXPECT_EQ(out.substr(end + 2, 6) == "\x1b[?80l", c.rows == 25) << c.rows;
    }
}
