// The cost of each item command, from its key to the hub waiting again, in
// process time. Run: build/bench/bin/item_benchmarks
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "console/fatal_error.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "items/inventory.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// Each benchmark gives item_command a short cycle of keys and a function that fills the pack.
// item_command plays a new game up to the hub's first wait, changes the state by hand, then times
// the scene loop from one wait to the next. Game state carries over between iterations, so a cycle
// has to leave the pack fit for its next pass, or the supply has to outlast the run.
constexpr float plenty = 1000000;

// A new game, its pack set up, then the cycle of keys again and again; one
// iteration is one command. Depth 0 lets get work with no monster about.
void item_command(benchmark::State& state, const std::string& cycle, const std::function<void(GameState&)>& pack) {
    FixtureWorld world;
    auto rows = walled_map();
    put(rows, 11, 22, '4');
    world.write_map("world1.map", rows);
    std::string keys = new_game_keys;
    // The script must outlast the iterations registered below. With one command a cycle, 100000
    // iterations use 100000 cycles and leave one over; raise both numbers together.
    for (int i = 0; i < 100001; ++i) {
        keys += cycle;
    }
    HeadlessBackend backend(parse_key_script(keys), 43200, stdout, nullptr);
    Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
    Game game{console, GameState{}};
    Next next = Next::start_program;
    while (next != Next::command_wait) {
        next = run_scene(next, game);
    }
    game.state.depth = 0;
    // The pack is filled only now, after the new game has been set up, and by reference, so the
    // running game sees the change.
    pack(game.state);
    try {
        for (auto _ : state) {
            // next is already command_wait on entry, so the test must come after the first
            // run_scene; a plain while would time nothing.
            do {
                next = run_scene(next, game);
            } while (next != Next::command_wait);
        }
    } catch (const FatalError& error) {
        state.SkipWithError(error.message.c_str());
    } catch (const ProgramExit&) {
        // The script's end leaves as an exception from inside the timed loop, and the benchmark is
        // then reported as an error, not as a time.
        state.SkipWithError("the keys ran out");
    }
}

// Marks each symbol's item as carried and nothing more; counts such as g.keys or g.scrolls are set
// by the caller.
void carry(GameState& g, std::string_view symbols) {
    for (char c : symbols) {
        state_of(g, c) = STATE_CARRIED;
    }
}

void inventory_list(benchmark::State& state) {
    item_command(state, "ix", [](GameState& g) {
        carry(g, "!#&),i\\mo");
        g.keys = g.pretzels = g.scrolls = g.bombs = g.candles = 3;
    });
}
void wield_and_unwield(benchmark::State& state) {
    item_command(state, "w\\x", [](GameState& g) { carry(g, "\\({t"); });
}
void wear_and_remove(benchmark::State& state) {
    item_command(state, "Wm", [](GameState& g) { carry(g, "mvow"); });
}
void drop_and_get(benchmark::State& state) {
    // g follows d# so that the next pass has something to drop again.
    item_command(state, "d#g", [](GameState& g) {
        carry(g, "#");
        g.keys = 3;
        g.item_count = 3;
    });
}
void drop_list(benchmark::State& state) {
    item_command(state, "d*{esc}", [](GameState& g) { carry(g, "!+/;"); });
}
void quaff_nothing(benchmark::State& state) {
    item_command(state, "qx", [](GameState&) {});
}
void eat(benchmark::State& state) {
    item_command(state, "e", [](GameState& g) {
        carry(g, "&");
        // At one a command, 100000 iterations would leave 900000 of the 1000000, and a float still
        // counts single units exactly at that size.
        g.pretzels = plenty;
    });
}
void use_candle(benchmark::State& state) {
    item_command(state, "ui", [](GameState& g) {
        carry(g, "i");
        g.candles = plenty;
    });
}
void use_list(benchmark::State& state) {
    item_command(state, "u*/", [](GameState& g) { carry(g, "!+/;"); });
}
void open_door(benchmark::State& state) {
    item_command(state, "o", [](GameState& g) { g.keys = plenty; });
}
void zen(benchmark::State& state) {
    item_command(state, "z", [](GameState&) {});
}
void heal_spell(benchmark::State& state) {
    item_command(state, "1{enter}", [](GameState& g) {
        carry(g, ")");
        g.scrolls = plenty;
    });
}
void spell_list(benchmark::State& state) {
    item_command(state, "c*1n{enter}", [](GameState& g) {
        carry(g, ");");
        g.scrolls = plenty;
    });
}

}  // namespace

// The count is fixed because the key script is finite; left to choose for itself, the library
// could ask for more commands than there are keys.
BENCHMARK(inventory_list)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(wield_and_unwield)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(wear_and_remove)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(drop_and_get)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(drop_list)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(quaff_nothing)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(eat)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(use_candle)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(use_list)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(open_door)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(zen)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(heal_spell)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(spell_list)->Iterations(100000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
