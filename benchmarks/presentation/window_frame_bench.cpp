// What a presented frame costs the game's process in a real window (needs a
// display, e.g. under xvfb-run): a frame where one cell changed should cost
// a cell's work, a frame where everything changed the whole window's.

#include <benchmark/benchmark.h>

#include "frontends/window/window_backend.h"

namespace {

// Presents frames where the change is made by `change`, in a window of its
// opening size or full screen.
template <typename Change>
void presenting(benchmark::State& state, Change change) {
    std::string why_not;
    auto backend = WindowBackend::open(std::nullopt, why_not, state.range(0) != 0);
    if (!backend) {
        state.SkipWithError(why_not.c_str());
        return;
    }
    Screen screen;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        screen.pixels[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 15 : 1);
    }
    for (std::size_t i = 0; i < screen.palette.size(); ++i) {
        screen.palette[i] = {static_cast<std::uint8_t>(i % 64), 20, 40};
    }
    // A wait longer than a display refresh presents once, as in play.
    const auto present = [&] {
        ++screen.version;
        const std::uint64_t frames = backend->presented_frames();
        backend->wait(screen, backend->now() + 0.03, WaitFor::key);
        if (backend->presented_frames() == frames) {
            state.SkipWithError("no frame was presented");
        }
    };
    present();
    std::uint64_t step = 0;
    for (auto _ : state) {
        change(screen, step++);
        present();
    }
}

// A monster's step: one 8×8 cell drawn in another colour.
void one_cell(benchmark::State& state) {
    presenting(state, [](Screen& screen, std::uint64_t step) {
        const int cell = static_cast<int>(step % 1500);
        const int left = cell % 80 * 8;
        const int top = cell / 80 % 25 * 8;
        for (int y = top; y < top + 8; ++y) {
            for (int x = left; x < left + 8; ++x) {
                screen.pixels[static_cast<std::size_t>(y * 640 + x)] ^= 3;
            }
        }
    });
}

// A palette flash: every pixel of the picture drawn again.
void whole_screen(benchmark::State& state) {
    presenting(state, [](Screen& screen, std::uint64_t step) {
        screen.palette[1].red = static_cast<std::uint8_t>(step % 64);
    });
}

}  // namespace

// 0: the window's opening size; 1: full screen.
BENCHMARK(one_cell)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(whole_screen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
