// From a key press to the frame that shows its effect, in a real window
// (needs a display, e.g. under xvfb-run). Limit: one display refresh.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "frontends/window/window_backend.h"

namespace {

void key_to_present(benchmark::State& state) {
    std::string why_not;
    auto backend = WindowBackend::open(std::nullopt, why_not);
    if (!backend) {
        state.SkipWithError(why_not.c_str());
        return;
    }
    Screen screen;
    backend->wait(screen, backend->now(), WaitFor::key);
    double slowest = 0;
    for (auto _ : state) {
        // A player types far slower than the screen refreshes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = SDLK_UP;
        const auto start = std::chrono::steady_clock::now();
        SDL_PushEvent(&press);
        const std::uint64_t frames = backend->presented_frames();
        backend->wait(screen, no_deadline, WaitFor::key);
        screen.pixels[static_cast<std::size_t>(frames % screen.pixels.size())] ^= 15;  // the game answers
        ++screen.version;
        while (backend->presented_frames() == frames) {
            backend->wait(screen, backend->now() + 0.001, WaitFor::key);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    // benchmarks/report.sh sets the mean and the slowest beside the limit.
    state.counters["slowest_ms"] = slowest * 1000;
}

}  // namespace

BENCHMARK(key_to_present)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK_MAIN();
