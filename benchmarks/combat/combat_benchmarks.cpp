// The cost of a fight's exchange, of reading the largest picture, and of the
// monsters wandering while nobody presses a key.
// Run: build/bench/bin/combat_benchmarks
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchmarks/support/sleeping_backend.h"
#include "console/fatal_error.h"
#include "console/picture_file.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

Folders folders_of(const FixtureWorld& world) { return Folders{world.folder(), world.folder(), world.folder()}; }

// A picture file of width × height pixels.
std::string picture_file(int width, int height) {
    const int words = 2 + width * height / 2;
    std::string text = "0\r\n0\r\n" + std::to_string(words - 1) + "\r\n" + std::to_string(width * 8) + "," +
                       std::to_string(height);
    for (int i = 2; i < words; ++i) {
        text += (i % 16 == 0 ? "\r\n" : ",") + std::to_string((i * 2311) % 65536 - 32768);
    }
    return text + "\r\n";
}

// The sponsor's largest picture, 128 × 64, read from its file into its buffer.
void load_largest_picture(benchmark::State& state) {
    FixtureWorld world;
    world.write("vexa.spr", picture_file(128, 64));
    HeadlessBackend backend(KeyScript{}, 43200, stdout, nullptr);
    Console console(backend, folders_of(world));
    auto buffer = std::make_unique<std::array<std::int16_t, 4098>>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(load_picture(console, "vexa.spr", *buffer));
    }
}
BENCHMARK(load_largest_picture)->Unit(benchmark::kMicrosecond);

// Exchanges of a fight that neither side can end: the panel drawn, a key,
// the player's blow and the monster's answer, each with its flash.
void fight_exchange(benchmark::State& state) {
    constexpr int exchanges = 200;
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 11, 22, 'M');
    world.write_map("world1.map", rows);
    world.write("viking.spr", picture_file(64, 64));
    double cpu = 0;
    for (auto _ : state) {
        HeadlessBackend backend(parse_key_script(new_game_keys + "{right}" + repeat("f", exchanges)), 43200, stdout,
                                nullptr);
        Console console(backend, folders_of(world));
        auto game = std::make_unique<Game>(Game{console, GameState{}});
        Next next = Next::start_program;
        while (next != Next::fight) {
            next = run_scene(next, *game);
        }
        game->state.hits = 1e9f;
        game->state.monster_strength[0] = 1e9f;
        const double before = process_seconds();
        try {
            run_scene(next, *game);
        } catch (const ProgramExit&) {
        }
        cpu += process_seconds() - before;
    }
    state.counters["us_per_exchange"] = 1e6 * cpu / static_cast<double>(state.iterations() * exchanges);
}
BENCHMARK(fight_exchange)->Unit(benchmark::kMillisecond);

// Five monsters on an open dungeon level, five seconds with no key.
void monsters_waiting_for_a_key(benchmark::State& state) {
    FixtureWorld world;
    const auto rows = walled_map();
    world.write_map("level2.map", rows);
    world.write_save("Idle", {"level2.map", rows, 10, 60, 2});
    for (auto _ : state) {
        SleepingBackend backend;
        Console console(backend, folders_of(world));
        auto game = std::make_unique<Game>(Game{console, GameState{}});
        HeadlessBackend start_up(parse_key_script("yIdle{enter}"), 43200, stdout, nullptr);
        Console start_console(start_up, folders_of(world));
        Game loading{start_console, GameState{}};
        Next next = Next::start_program;
        while (next != Next::command_wait) {
            next = run_scene(next, loading);
        }
        game->state = loading.state;
        game->state.config_delay = 3000;
        next = Next::redraw_and_continue;
        const double cpu_before = process_seconds();
        backend.stop_at = backend.now() + 5.0;
        try {
            while (true) {
                next = run_scene(next, *game);
            }
        } catch (const ProgramExit&) {
        }
        state.counters["cpu_share_percent"] = 100.0 * (process_seconds() - cpu_before) / 5.0;
        state.counters["monsters_placed"] = game->state.monsters_placed;
    }
}
BENCHMARK(monsters_waiting_for_a_key)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
