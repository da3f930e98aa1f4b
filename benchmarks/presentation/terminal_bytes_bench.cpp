// Bytes the terminal is sent: a whole map screen, and one cell changing on it;
// a picture screen at the sizes of two terminals, and a word changing on it.
// Limits: one cell at most 40 bytes, a full map screen at most 2.5 times the
// bytes of its characters.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "console/console.h"
#include "console/cp437.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"
#include "frontends/terminal/frame.h"
#include "frontends/terminal/frame_encoder.h"
#include "frontends/terminal/frame_place.h"
#include "frontends/terminal/picture_cells.h"
#include "frontends/terminal/screen_painter.h"

namespace {

// A world folder of the bench's own, with its map written by the caller.
std::filesystem::path bench_world() {
    const auto folder = std::filesystem::temp_directory_path() / ("ombrak-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "config.omb") << "3000\r\n";
    {
        std::ofstream data(folder / "OMBRAK.DAT");
        for (int i = 0; i < 94; ++i) {
            data << "1\r\n";
        }
        for (int i = 0; i < 94; ++i) {
            data << "label " << i << "\r\n";
        }
    }
    return folder;
}

Screen screen_after(const std::filesystem::path& folder, const std::string& keys) {
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    HeadlessBackend backend(parse_key_script(keys), 43200, nowhere, nullptr);
    Screen screen;
    run_game(backend, Folders{folder, folder, folder}, &screen);
    std::fclose(nowhere);
    std::filesystem::remove_all(folder);
    return screen;
}

// A map screen as the game draws it: walls around floor with water, rocks,
// items and doors, the message and status lines below.
Screen map_screen() {
    const auto folder = bench_world();
    {
        std::ofstream map(folder / "world1.map");
        map << "b" << std::string(62, 'a') << "dq\r\n";
        // Rooms of floor, a pond, rocks and a few items, as the world's maps have them.
        const std::string rows[] = {
            "..............................................................",
            ".....44444444...............5.........baaaaaaad...............",
            "...444444444444.......................f.......f.......$.......",
            "....4444444444..........8.............f...!...f...............",
            "......4444............................caa.aaae.......5........",
            "..............................................................",
        };
        for (int row = 0; row < 18; ++row) {
            const std::string& inner = rows[row % 6];
            map << "f" << inner << "fq\r\n";
        }
        map << "c" << std::string(62, 'a') << "eq\r\n";
    }
    return screen_after(folder, "nBench{enter}");
}

// The doctor's shop or a fight, with the shipped world's pictures: the
// doctor's door left of the start, a monster right of it.
Screen picture_scene(const std::string& keys) {
    const auto folder = bench_world();
    {
        std::ofstream map(folder / "world1.map");
        map << "b" << std::string(62, 'a') << "dq\r\n";
        for (int row = 2; row <= 19; ++row) {
            std::string inner(62, '.');
            if (row == 11) {
                inner[18] = 'n';
                inner[20] = 'M';
            }
            map << "f" << inner << "fq\r\n";
        }
        map << "c" << std::string(62, 'a') << "eq\r\n";
    }
    for (const char* picture : {"medi.spr", "viking.spr"}) {
        std::filesystem::copy_file(std::filesystem::path(OMBRAK_WORLD_DIR) / picture, folder / picture);
    }
    return screen_after(folder, "nBench{enter}" + keys);
}

std::size_t character_bytes(const Frame& frame) {
    std::string text;
    for (const TermCell& cell : frame.cells) {
        append_utf8(text, cell.glyph);
    }
    return text.size();
}

// The shipped world's first screen and the city's, as a player sees them.
Screen shipped_screen(const std::string& keys) {
    const std::filesystem::path world = OMBRAK_WORLD_DIR;
    const auto player = std::filesystem::temp_directory_path() / ("ombrak-bench-player-" + std::to_string(::getpid()));
    std::filesystem::create_directories(player);
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    HeadlessBackend backend(parse_key_script(keys), 43200, nowhere, nullptr);
    Screen screen;
    run_game(backend, Folders{world, player, player}, &screen);
    std::fclose(nowhere);
    std::filesystem::remove_all(player);
    return screen;
}

void measure_full_screen(benchmark::State& state, const Screen& screen) {
    const Frame frame = frame_of_screen(screen, nullptr);
    std::size_t bytes = 0;
    for (auto _ : state) {
        FrameEncoder encoder(ColourDepth::truecolor, frame_columns);
        std::string out = encoder.clear(0, 0);
        out += encoder.update(frame);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    const double ratio = static_cast<double>(bytes) / static_cast<double>(character_bytes(frame));
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ratio_to_characters"] = ratio;
    if (ratio > 2.5) {
        state.SkipWithError("a full map screen costs more than 2.5 times its characters");
    }
}

void full_map_screen(benchmark::State& state) { measure_full_screen(state, map_screen()); }
void shipped_world1_screen(benchmark::State& state) { measure_full_screen(state, shipped_screen("nBench{enter}")); }
void shipped_city_screen(benchmark::State& state) {
    measure_full_screen(state, shipped_screen("nBench{enter}{up}{up}{left}{left}{left}{left}{left}{left}{left}"));
}

void one_cell_change(benchmark::State& state) {
    Frame frame = frame_of_screen(map_screen(), nullptr);
    FrameEncoder encoder(ColourDepth::truecolor, frame_columns);
    encoder.clear(0, 0);
    encoder.update(frame);
    const TermCell player{U'@', 0xFFFFFF, 0};
    const TermCell floor = frame.at(10, 30);
    std::size_t most = 0;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        frame.at(10, 30) = on ? player : floor;
        const std::string out = encoder.update(frame);
        most = std::max(most, out.size());
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(most);
    if (most > 40) {
        state.SkipWithError("one changed cell costs more than 40 bytes");
    }
}

// A turn on the shipped world's first map: one step down the road, which
// redraws the cell left and the player. At most 40 bytes a cell.
void shipped_surface_turn(benchmark::State& state) {
    const Frame before = frame_of_screen(shipped_screen("nBench{enter}"), nullptr);
    const Frame after = frame_of_screen(shipped_screen("nBench{enter}{down}"), nullptr);
    std::size_t changed_cells = 0;
    for (std::size_t i = 0; i < before.cells.size(); ++i) {
        changed_cells += before.cells[i] == after.cells[i] ? 0 : 1;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        FrameEncoder encoder(ColourDepth::truecolor, frame_columns);
        encoder.clear(0, 0);
        encoder.update(before);
        const std::string out = encoder.update(after);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["changed_cells"] = static_cast<double>(changed_cells);
    if (changed_cells == 0 || bytes > 40 * changed_cells) {
        state.SkipWithError("a turn costs more than 40 bytes a changed cell");
    }
}

// A picture with a box and a line of text, in a terminal of 80×25 or 160×50;
// then the line's last word changes.
void picture_screen(benchmark::State& state) {
    HeadlessBackend backend(KeyScript{}, 0, nullptr, nullptr);
    Console console(backend, Folders{});
    console.set_screen_mode(ScreenMode::PictureMode);
    console.set_palette(1, 63, 32, 0);
    console.draw_box(0, 0, 319, 199, 1, true);
    console.draw_box(40, 40, 119, 79, 40, true);
    console.locate(21, 1);
    console.set_colour(15);
    console.print_text_inline("Keep the dream alive!");
    const auto rows = static_cast<int>(state.range(0));
    const FramePlace place = frame_place(ScreenMode::PictureMode, rows * 16 / 5, rows);
    PictureCells cells;
    const Frame picture = cells.render(console.screen(), place.size);
    const Frame before = frame_of_screen(console.screen(), &picture, place.size);
    console.locate(21, 16);
    console.print_text_inline("awake!");
    const Frame after = frame_of_screen(console.screen(), &picture, place.size);
    std::size_t full = 0;
    std::size_t change = 0;
    for (auto _ : state) {
        FrameEncoder encoder(ColourDepth::truecolor, rows * 16 / 5);
        std::string out = encoder.clear(place.row, place.column, place.size);
        out += encoder.update(before);
        full = out.size();
        change = encoder.update(after).size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(full);
    state.counters["word_change_bytes"] = static_cast<double>(change);
}

// A picture scene drawn as kitty graphics or sixels in a terminal of 80×25
// cells of 10×20 pixels (or 160×50): its process time and bytes, and the
// bytes when one line of its text changes. Limits: 20 ms, 96 KB, 200 bytes.
void picture_scene_in_pixels(benchmark::State& state, PictureWay way, const std::string& keys) {
    const Screen screen = picture_scene(keys);
    if (screen.mode != ScreenMode::PictureMode) {
        state.SkipWithError("the keys no longer reach the picture scene");
        return;
    }
    // One line of text changes: a digit of the last text row.
    Screen changed = screen;
    int text_row = 0;
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= changed.columns; ++column) {
            if (changed.cell(row, column).code > 32) {
                text_row = row;
            }
        }
    }
    for (int column = changed.columns; column >= 1 && text_row > 0; --column) {
        if (changed.cell(text_row, column).code > 32) {
            changed.cell(text_row, column).code = changed.cell(text_row, column).code == 'x' ? 'y' : 'x';
            ++changed.version;
            break;
        }
    }
    const int columns = static_cast<int>(state.range(0));
    const PictureDrawing drawing{way, 10, 20, 256};
    std::size_t bytes = 0;
    std::size_t line_bytes = 0;
    for (auto _ : state) {
        ScreenPainter painter(ColourDepth::truecolor, columns, columns * 5 / 16, drawing);
        const std::string out = painter.paint(screen);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        line_bytes = painter.paint(changed).size();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["line_change_bytes"] = static_cast<double>(line_bytes);
}

}  // namespace

BENCHMARK_CAPTURE(picture_scene_in_pixels, doctor_kitty, PictureWay::kitty, "{left}y")
    ->Arg(80)->Arg(160)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(picture_scene_in_pixels, fight_kitty, PictureWay::kitty, "{right}")
    ->Arg(80)->Arg(160)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(picture_scene_in_pixels, doctor_sixel, PictureWay::sixel, "{left}y")
    ->Arg(80)->Arg(160)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(picture_scene_in_pixels, fight_sixel, PictureWay::sixel, "{right}")
    ->Arg(80)->Arg(160)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(picture_screen)->Arg(25)->Arg(50);
BENCHMARK(full_map_screen);
BENCHMARK(shipped_world1_screen);
BENCHMARK(shipped_city_screen);
BENCHMARK(one_cell_change);
BENCHMARK(shipped_surface_turn);
BENCHMARK_MAIN();
