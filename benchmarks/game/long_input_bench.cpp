// The cost of input that is long for the keys it holds: a paste of a
// mebibyte at a typed line, and a day of waiting at the hub in a key script.
// Run: build/bench/bin/long_input_benchmarks
#include <benchmark/benchmark.h>

#include <string>

#include "console/fatal_error.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

void paste_at_a_typed_line(benchmark::State& state) {
    const KeyScript script = parse_key_script(std::string(1u << 20, 'x') + "{enter}");
    for (auto _ : state) {
        HeadlessBackend backend(script, 43200, stdout, nullptr);
        Console console(backend, Folders{});
        console.set_screen_mode(ScreenMode::MapMode);
        benchmark::DoNotOptimize(console.read_line("Enter your character's name:"));
    }
}
BENCHMARK(paste_at_a_typed_line)->Unit(benchmark::kMillisecond);

void a_day_of_waiting_at_the_hub(benchmark::State& state) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    const KeyScript script = parse_key_script(new_game_keys + "{wait 86400}");
    for (auto _ : state) {
        HeadlessBackend backend(script, 43200, stdout, nullptr);
        Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
        Game game{console, GameState{}};
        Next next = Next::start_program;
        try {
            while (true) {
                next = run_scene(next, game);
            }
        } catch (const ProgramExit&) {
        }
    }
}
BENCHMARK(a_day_of_waiting_at_the_hub)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
