// The cost of starting up, of a turn, of a full map drawing, of a shop
// scene, and of waiting idle on the map and in a shop. Run: build/bench/bin/game_benchmarks
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchmarks/support/sleeping_backend.h"
#include "console/fatal_error.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"
#include "game/start_up.h"
#include "world/map_drawing.h"
#include "town/bank.h"
#include "town/clerk.h"
#include "town/doctor.h"

namespace {

Folders folders_of(const FixtureWorld& world) { return Folders{world.folder(), world.folder(), world.folder()}; }

// Start-up to the saved-game question: data files read, title drawn.
void start_up(benchmark::State& state) {
    FixtureWorld world;
    for (auto _ : state) {
        HeadlessBackend backend(KeyScript{}, 43200, stdout, nullptr);
        Console console(backend, folders_of(world));
        Game game{console, GameState{}};
        try {
            Next next = Next::start_program;
            while (true) {
                next = run_scene(next, game);
            }
        } catch (const ProgramExit&) {
        }
    }
}
BENCHMARK(start_up)->Unit(benchmark::kMicrosecond);

// One surface turn: a step key in, the hub back at its wait.
void surface_turn(benchmark::State& state) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    const std::string keys = new_game_keys + repeat("{right}{left}", 1000000);
    HeadlessBackend backend(parse_key_script(keys), 43200, stdout, nullptr);
    Console console(backend, folders_of(world));
    Game game{console, GameState{}};
    Next next = Next::start_program;
    while (next != Next::command_wait) {
        next = run_scene(next, game);
    }
    for (auto _ : state) {
        do {
            next = run_scene(next, game);
        } while (next != Next::command_wait);
    }
}
BENCHMARK(surface_turn)->Unit(benchmark::kMicrosecond);

void full_map_drawing(benchmark::State& state) {
    FixtureWorld world;
    HeadlessBackend backend(KeyScript{}, 43200, stdout, nullptr);
    Console console(backend, folders_of(world));
    Game game{console, GameState{}};
    const auto rows = walled_map();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        game.state.map_grid[row + 1] = rows[row];
    }
    game.state.view_top = 1;
    game.state.view_bottom = 20;
    game.state.depth = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(draw_map(game));
    }
}
BENCHMARK(full_map_drawing)->Unit(benchmark::kMicrosecond);

// A full drawing where every cell changes: two maps drawn in turn.
void full_map_drawing_all_new(benchmark::State& state) {
    FixtureWorld world;
    HeadlessBackend backend(KeyScript{}, 43200, stdout, nullptr);
    Console console(backend, folders_of(world));
    Game game{console, GameState{}};
    const auto walled = walled_map();
    auto water = walled;
    for (auto& row : water) {
        for (std::size_t column = 0; column + 1 < row.size(); ++column) {
            row[column] = row[column] == '.' ? '4' : '.';
        }
    }
    game.state.view_top = 1;
    game.state.view_bottom = 20;
    game.state.depth = 1;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const auto& rows = flip ? water : walled;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            game.state.map_grid[row + 1] = rows[row];
        }
        benchmark::DoNotOptimize(draw_map(game));
    }
}
BENCHMARK(full_map_drawing_all_new)->Unit(benchmark::kMicrosecond);

// Standing on a labelled cell is the busiest wait: the label is printed every pass.
void idle_wait(benchmark::State& state) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 11, 21, '#');
    world.write_map("world1.map", rows);
    for (auto _ : state) {
        SleepingBackend backend;
        Console console(backend, folders_of(world));
        Game game{console, GameState{}};
        Next next = Next::start_program;
        // Through start-up by hand, then two idle seconds at the hub.
        game.state.config_delay = 1000;
        next = start_program(game);
        game.state.player_name = "Idle";
        game.state.depth = 1;
        next = Next::reload_map;
        const double cpu_before = process_seconds();
        backend.stop_at = backend.now() + 2.0;
        try {
            while (true) {
                next = run_scene(next, game);
            }
        } catch (const ProgramExit&) {
        }
        state.counters["cpu_share_percent"] = 100.0 * (process_seconds() - cpu_before) / 2.0;
    }
}
BENCHMARK(idle_wait)->Iterations(1)->Unit(benchmark::kMillisecond);

// A picture as large as a shop's buffer holds: 64 by 64 pixels of every colour.
void write_full_shop_pictures(const FixtureWorld& world) {
    std::string words = "0\r\n0\r\n2049\r\n512\r\n64\r\n";
    for (int word = 0; word < 2048; ++word) {
        const int left = (2 * word) % 256;
        const int right = (2 * word + 1) % 256;
        const int value = right * 256 + left;
        words += std::to_string(value > 32767 ? value - 65536 : value) + "\r\n";
    }
    for (const char* picture : {"medi.spr", "bank.spr", "clerk.spr"}) {
        world.write(picture, words);
    }
}

// One pass of a shop drawn: the picture read and put, the texts printed.
void shop_scene_redraw(benchmark::State& state, void (*show)(Game&)) {
    FixtureWorld world;
    write_full_shop_pictures(world);
    HeadlessBackend backend(KeyScript{}, 43200, stdout, nullptr);
    Console console(backend, folders_of(world));
    auto game = std::make_unique<Game>(Game{console, GameState{}});
    for (auto _ : state) {
        show(*game);
    }
}
BENCHMARK_CAPTURE(shop_scene_redraw, doctor, show_doctor_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shop_scene_redraw, bank, show_bank_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shop_scene_redraw, clerk, show_clerk_scene)->Unit(benchmark::kMicrosecond);

// The bank's menu waiting two seconds for a key.
void idle_shop(benchmark::State& state) {
    FixtureWorld world;
    write_full_shop_pictures(world);
    for (auto _ : state) {
        SleepingBackend backend;
        Console console(backend, folders_of(world));
        auto game = std::make_unique<Game>(Game{console, GameState{}});
        game->state.shop_visit_flag = 1;
        const double cpu_before = process_seconds();
        backend.stop_at = backend.now() + 2.0;
        try {
            bank(*game);
        } catch (const ProgramExit&) {
        }
        state.counters["cpu_share_percent"] = 100.0 * (process_seconds() - cpu_before) / 2.0;
    }
}
BENCHMARK(idle_shop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
