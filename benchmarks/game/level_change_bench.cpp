// A change of level: the stairs question answered, the new map read, drawn
// and its turn step reached. The target is under 500 us of process time.
#include <benchmark/benchmark.h>

#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

void level_change(benchmark::State& state) {
    FixtureWorld world;
    auto surface = walled_map();
    put(surface, 3, 26, '~');
    auto mine = walled_map();
    put(mine, 19, 62, '6');
    world.write_map("world1.map", surface);
    world.write_map("level1.map", mine);
    world.write_save("Bench", {"world1.map", surface, 3, 26, 1});
    // Every arrival lands on stairs that ask again: "y" goes back up or down.
    HeadlessBackend backend(parse_key_script("yBench{enter}" + repeat("y", 2000000)), 43200, stdout, nullptr);
    Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
    auto game = std::make_unique<Game>(Game{console, GameState{}});
    Next next = Next::start_program;
    while (next != Next::turn_step) {
        next = run_scene(next, *game);
    }
    for (auto _ : state) {
        do {
            next = run_scene(next, *game);
        } while (next != Next::turn_step);
    }
    state.counters["target_us"] = 500;
}
BENCHMARK(level_change)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
