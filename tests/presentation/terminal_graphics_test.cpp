// Pictures in pixels: what the terminal's answers say it draws, and what a
// picture scene sends as sixels or kitty graphics: the image once, again
// only when it changes, the text as text, nothing left when the scene ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

// Counts where images begin, not how many escape sequences carry them. A sixel image opens with
// ESC P. For kitty only a command opening with a=T counts, so a delete command, which opens with
// a=d, adds nothing.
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
    // The console is built from the backend, so the backend has to be declared first: members are
    // built in this order and destroyed in reverse.
    HeadlessBackend backend{KeyScript{}, 0, nullptr, nullptr};
    Console console{backend, Folders{}};
};

}  // namespace

// Each case feeds raw input to take_answers, which cuts the terminal's answers out of the string
// and notes them in the struct; what is left must be the user's keys, in order.
TEST(TerminalAnswers, AreTakenOutOfTheKeys) {
    struct Case {
        const char* terminal;
        std::string bytes;
        std::string keys;
        bool kitty, sixel, attributes;
        int registers, cell_width, cell_height;
    };
    // In the kitty case 6;17;8t gives the height before the width, so the cell is 8 wide and 17
    // high. Sixel support shows as a 4 in the attributes after the first number: ?62;4 has it,
    // ?62;22 does not. A refused register query (?1;3;0S) leaves the count at 0. The key ESC [6~
    // begins like a cell size answer and must still stay among the keys.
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
    // The unfinished answer was left in the string, so new input has to be appended to that same
    // string for the next call to see it whole.
    bytes += "c";
    take_answers(bytes, answers);
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(answers.sixel);

    // Left to itself the choice prefers kitty to sixel and falls back to symbols when neither was
    // answered. An explicit choice wins over the answers, even when the terminal gave none.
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
        // The first pass ends in map mode, so the second needs the picture scene drawn again. On
        // the first pass this only repeats what the fixture has done already.
        SetUp();
        TinyTerminal terminal(80, 25);
        ScreenPainter painter(ColourDepth::truecolor, 80, 25, PictureDrawing{way, 8, 16, 256});
        const std::string first = painter.paint(console.screen());
        // A later paint returns only what differs from what was sent before, so the terminal has
        // to play the outputs in order with none left out.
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
        // Text column 3 is cell 2 from 0, and 2 * 67 / 40 is 3.35, so the text starts 3 cells into
        // the picture, at 6 + 3 = 9.
        EXPECT_EQ(terminal.line_text(22, 9), "Gold: 20") << name;
        EXPECT_EQ(painter.paint(console.screen()), "") << name << ": nothing new, nothing sent";

        // A palette flash of a colour in the picture sends it again.
        console.set_palette(40, 0, 63, 0);
        // No pixel changes here: they keep index 40 and only its colour differs. The image holds
        // colours, so it has to be sent again in full.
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
        // The image ends with a two-byte terminator. Mode 80 has to be reset right behind it, and
        // only where it was set before the image.
        const std::size_t end = out.find("\x1b\\", image);
        EXPECT_EQ(out.substr(end + 2, 6) == "\x1b[?80l", c.rows == 25) << c.rows;
    }
}

namespace {

// Decodes sixels with libsixel's sixel2png and reads the picture back.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    // Packs the three bytes of a pixel as 0xRRGGBB, the form near compares. The point has to lie
    // inside the picture, as nothing here checks it.
    std::uint32_t at(int x, int y) const {
        const auto i = static_cast<std::size_t>((y * width + x) * 3);
        return (static_cast<std::uint32_t>(rgb[i]) << 16) | (static_cast<std::uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};

// Goes through files in a folder named after the process, so test processes running side by side
// do not share one. The result is empty when a tool fails or the picture cannot be read in full;
// the folder is removed either way.
std::optional<Decoded> decode_sixels(const std::string& sixels) {
    const auto folder = std::filesystem::temp_directory_path() / ("ombrak-sixels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(folder / "in.six", std::ios::binary) << sixels;
    const std::string command = "sixel2png -i " + (folder / "in.six").string() + " -o " + (folder / "out.png").string() +
                                " && convert " + (folder / "out.png").string() + " -depth 8 " +
                                (folder / "out.ppm").string();
    std::optional<Decoded> decoded;
    if (std::system((command + " 2>/dev/null").c_str()) == 0) {
        std::ifstream in(folder / "out.ppm", std::ios::binary);
        std::string magic;
        int maximum = 0;
        Decoded picture;
        in >> magic >> picture.width >> picture.height >> maximum;
        // Exactly one white space byte separates the header from the pixels. Skipping more would
        // lose pixel bytes that happen to look like white space.
        in.get();
        picture.rgb.resize(static_cast<std::size_t>(picture.width * picture.height * 3));
        in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
        if (magic == "P6" && in) {
            decoded = std::move(picture);
        }
    }
    std::filesystem::remove_all(folder);
    return decoded;
}

// Sixel colours are given in hundredths, so a channel may come back slightly off: 170 of 255
// becomes 67 of 100, which is about 171. Up to 3 either way is accepted in each channel.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -3 || d > 3) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The sixels decode to the picture scaled by nearest neighbour, text cells
// blank; with fewer registers than colours each pixel takes the nearest kept.
TEST_F(PictureScene, SixelsDecodeToThePictureWithTheTerminalsRegisters) {
    if (std::system("command -v sixel2png >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "sixel2png or convert is not installed (scripts/install-deps.sh installs them)";
    }
    // Together with the boxes and the background the stripes make more than 8 colours, so the run
    // with 8 registers has to drop some.
    for (int i = 0; i < 20; ++i) {  // twenty stripes of their own colours
        console.set_palette(100 + i, static_cast<std::uint8_t>(i * 3), 20, static_cast<std::uint8_t>(63 - i * 3));
        console.draw_box(200 + i * 4, 100, 203 + i * 4, 139, 100 + i, true);
    }
    const PictureImage image = picture_image(console.screen());
    // The decoded image includes the margin: 16 + 480 = 496 wide and 6 + 300 = 306 high. Both
    // directions scale by 1.5.
    const SixelArea area{16, 6, 480, 300};
    for (const int registers : {256, 8}) {
        const auto decoded = decode_sixels(sixel_image(image, area, registers));
        ASSERT_TRUE(decoded) << registers;
        ASSERT_EQ(decoded->width, 496);
        ASSERT_EQ(decoded->height, 306);
        EXPECT_EQ(decoded->at(3, 3), 0u) << "the margin is black";
        std::vector<std::uint32_t> colours;
        int wrong = 0;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const std::uint32_t shown = decoded->at(area.left + x, area.top + y);
                const std::uint8_t index = image.pixels[static_cast<std::size_t>(y * 200 / area.height * 320 +
                                                                                 x * 320 / area.width)];
                // Colours are compared only with 256 registers; with 8 many pixels rightly show a
                // neighbouring colour, and the count of distinct colours is the check that
                // matters.
                wrong += registers == 256 && !near(shown, rgb_of(image.palette[index])) ? 1 : 0;
                if (std::find(colours.begin(), colours.end(), shown) == colours.end()) {
                    colours.push_back(shown);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << registers;
        EXPECT_LE(colours.size(), static_cast<std::size_t>(registers)) << registers;
        // Row 21's text cells are blank in the picture.
        EXPECT_EQ(decoded->at(area.left + 5, area.top + 20 * 12 + 4), 0u) << registers;
    }
}
