// Every picture scene of the shipped world, reached by key files, drawn as
// the terminal backend draws it in terminals of two sizes, the pictures as
// symbols and as images: each text row reads in the terminal as the
// screen's row does, and starts where the row's first glyph stands.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <unistd.h>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/screen_text.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"
#include "frontends/terminal/picture_cells.h"
#include "frontends/terminal/screen_painter.h"
#include "tests/presentation/tiny_terminal.h"

namespace {

// A file that cannot be opened reads as an empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Only spaces are cut. A row of nothing but spaces gives an empty string; without that check the
// npos from the search would reach substr.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A terminal of one size showing every screen the game draws.
struct Watcher {
    // The terminal and its painter must have the same size, since the painter places its output by
    // it.
    Watcher(int columns, int rows, PictureWay way = PictureWay::symbols)
        : terminal(columns, rows), painter(ColourDepth::truecolor, columns, rows, PictureDrawing{way, 8, 16, 256}),
          symbols(way == PictureWay::symbols) {}
    TinyTerminal terminal;
    ScreenPainter painter;
    bool symbols;
    PictureCells pictures;  // to tell the picture's symbols from text
};

// The headless game, each new picture screen also drawn in the watchers'
// terminals and its rows compared there.
class WatchedBackend : public HeadlessBackend {
public:
    // Only a reference to the watchers is kept, so the deque has to outlive the backend.
    WatchedBackend(KeyScript script, std::FILE* output, std::deque<Watcher>& watchers)
        : HeadlessBackend(std::move(script), 43200, output, nullptr), watchers_(watchers) {}

    // The screen is looked at before the base class handles the wait, and likewise when a pause
    // starts, so scenes that only pause are seen too. look_at drops repeats.
    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        look_at(screen);
        return HeadlessBackend::wait(screen, deadline, reason);
    }
    void pause_started(const Screen& screen, int seconds) override {
        look_at(screen);
        HeadlessBackend::pause_started(screen, seconds);
    }

    std::set<std::string> texts_seen;  // of picture screens
    // Shared by all watchers over the whole run: at 5 the comparing stops, which keeps one broken
    // scene from flooding the log.
    int mismatches = 0;

private:
    void look_at(const Screen& screen) {
        if (screen.version == last_version_) {
            return;
        }
        last_version_ = screen.version;
        // Map screens are painted too, although their rows are not compared. The painter sends
        // differences, so a terminal that missed a screen would no longer match what the painter
        // assumes.
        for (Watcher& watcher : watchers_) {
            watcher.terminal.play(watcher.painter.paint(screen));
        }
        if (screen.mode != ScreenMode::PictureMode) {
            return;
        }
        for (int row = 1; row <= text_rows; ++row) {
            texts_seen.insert(trimmed(screen_row_text(screen, row)));
        }
        for (Watcher& watcher : watchers_) {
            compare(screen, watcher);
        }
    }

    // Needs the watcher to have painted this screen already, as the place comes from its painter.
    // It returns void because ASSERT_EQ can only leave such a function.
    void compare(const Screen& screen, Watcher& watcher) {
        const FramePlace& place = *watcher.painter.place();
        const int block = place.size.rows / text_rows;
        ASSERT_EQ(place.size.rows, block * text_rows);
        const Frame picture = watcher.symbols ? watcher.pictures.render(screen, place.size) : Frame(place.size);
        for (int row = 1; row <= text_rows && mismatches < 5; ++row) {
            const std::string wanted = screen_row_text(screen, row);
            // Text stands on the middle line of its block, the upper one when the height is even:
            // a block of 2 gives offset 0, a block of 4 gives 1.
            const int line = place.row + (row - 1) * block + (block - 1) / 2;
            // The picture's own cells read as blanks.
            std::string shown;
            int first_glyph = -1;
            for (int column = 0; column < place.size.columns; ++column) {
                TermCell cell = watcher.terminal.cell(line, place.column + column);
                // Symbols of the picture are glyphs as well, so a cell equal to what the picture
                // alone would show there is taken as no text. Images leave no glyphs in the cells,
                // so their watchers skip this.
                if (watcher.symbols && cell == picture.at(line - place.row, column)) {
                    cell.glyph = U' ';
                }
                if (cell.glyph != U' ' && first_glyph < 0) {
                    first_glyph = column;
                }
                append_utf8(shown, cell.glyph);
            }
            const std::string where = std::to_string(place.size.columns) + "x" + std::to_string(place.size.rows) +
                                      " row " + std::to_string(row);
            // Margins are cut off on both sides here; the position is checked separately below.
            if (trimmed(shown) != trimmed(wanted)) {
                ADD_FAILURE() << where << ": shows \"" << trimmed(shown) << "\", the screen \"" << trimmed(wanted)
                              << "\"";
                ++mismatches;
                continue;
            }
            if (first_glyph >= 0) {
                // Where the first glyph's text cell begins, scaled, to within a cell.
                const int cell_start = static_cast<int>(wanted.find_first_not_of(' '));
                // Cell 3 of 40 in a picture 67 columns wide gives 3 * 67 / 40 = 5.025, so a start
                // in column 5 or 6 passes.
                const double scaled = cell_start * place.size.columns / static_cast<double>(screen.columns);
                if (std::abs(first_glyph - scaled) > 1) {
                    ADD_FAILURE() << where << ": starts at " << first_glyph << ", not near " << scaled;
                    ++mismatches;
                }
            }
        }
    }

    std::deque<Watcher>& watchers_;
    // Starts at the largest value, so a first screen with version 0 still counts as new.
    std::uint64_t last_version_ = ~std::uint64_t{0};
};

struct KeyRun {
    std::string name;
    std::filesystem::path keys;
    std::vector<std::string> scenes;  // how a row of each of its picture scenes begins
};

}  // namespace

TEST(TerminalScenes, EveryPictureScenesTextReadsAsTheScreensRows) {
    const std::vector<KeyRun> runs = {
        {"the win", std::filesystem::path(PLAYTHROUGH_DIR) / "win.keys",
         {"The bank teller says:", "The clerk says:", "The doctor says:", "F)ight"}},
        {"the sponsor", std::filesystem::path(SCENES_DIR) / "sponsor.keys",
         {"Keep the dream alive! Support ASCII", "games!"}},
        {"the trap", std::filesystem::path(SCENES_DIR) / "trap.keys", {"Play again? (y/n):"}},
    };
    for (const KeyRun& run : runs) {
        SCOPED_TRACE(run.name);
        const auto player = std::filesystem::temp_directory_path() /
                            ("ombrak-terminal-scenes-" + std::to_string(::getpid()));
        // Each run starts with an empty player folder, so nothing saved by the run before can
        // change where the keys lead.
        std::filesystem::remove_all(player);
        std::filesystem::create_directories(player);
        KeyScript script = parse_key_script(read_file(run.keys));
        ASSERT_TRUE(script.error.empty()) << script.error;
        // A deque builds its elements in place and does not move them when it grows, so a Watcher
        // need not be movable.
        std::deque<Watcher> watchers;
        // The smaller terminals give each text row one line, the larger ones two.
        watchers.emplace_back(80, 25);
        watchers.emplace_back(160, 50);
        watchers.emplace_back(80, 25, PictureWay::kitty);
        watchers.emplace_back(160, 50, PictureWay::sixel);
        std::FILE* output = std::fopen("/dev/null", "w");
        WatchedBackend backend(std::move(script), output, watchers);
        run_game(backend, Folders{OMBRAK_WORLD_DIR, player, player});
        std::fclose(output);
        std::filesystem::remove_all(player);
        // Without this check a key file that no longer reaches a scene would pass, as there would
        // be no rows to compare. A scene counts as seen when some trimmed row begins with its
        // text.
        for (const std::string& scene : run.scenes) {
            const bool seen = std::any_of(backend.texts_seen.begin(), backend.texts_seen.end(),
                                          [&](const std::string& text) { return text.find(scene) == 0; });
            EXPECT_TRUE(seen) << "no picture scene showed \"" << scene << "\"";
        }
    }
}
