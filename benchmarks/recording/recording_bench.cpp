// What recording costs live play, and how fast a recording replays.
// Run: build/bench/bin/recording_benchmarks
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "frontends/headless/headless_backend.h"
#include "frontends/recording/recorded_input.h"
#include "frontends/recording/recorded_play.h"
#include "frontends/recording/replay_backend.h"
#include "frontends/run_game.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// A live backend whose keys are always there, so only the recording costs.
class EagerBackend : public Backend {
public:
    InputEvent wait(const Screen&, double, WaitFor) override { return {InputEvent::Kind::key, "a"}; }
    double now() override { return clock_ += 0.25; }
    double time_of_day() override { return 43200; }

private:
    double clock_ = 0;
};

std::filesystem::path scratch_file(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

// The process time a key costs the recording backend, written to a file.
void recording_a_key(benchmark::State& state) {
    const auto file = scratch_file("ombrak-recording-bench");
    EagerBackend live;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    RecordingBackend recorded(live, {43200, "bench", 1}, RecordingFiles({fd}));
    const Screen screen;
    std::size_t keys = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(recorded.wait(screen, no_deadline, WaitFor::key));
        // Under the largest size, so that every key is written.
        if (++keys == 1000000) {
            state.PauseTiming();
            ::ftruncate(fd, 0);
            keys = 0;
            state.ResumeTiming();
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(recording_a_key)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// A game of walking, recorded, then replayed headless as a whole: the keys a
// second the replay goes through, the game's own work included.
void replaying_a_game(benchmark::State& state) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    const std::string keys = new_game_keys + repeat("{left}{left}{right}{right}", 5000) + "x";
    const auto file = scratch_file("ombrak-replay-bench");
    {
        std::FILE* nowhere = std::fopen("/dev/null", "wb");
        HeadlessBackend live(parse_key_script(keys), 43200, nowhere, nullptr);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        play_recorded(live, Folders{world.folder(), world.folder(), world.folder()}, RecordingFiles({fd}));
        std::fclose(nowhere);
    }
    std::string text;
    {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        char chunk[65536];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
            text.append(chunk, got);
        }
        std::fclose(in);
    }
    std::filesystem::remove(file);
    std::size_t steps = 0;
    for (auto _ : state) {
        Recording recording = parse_recording(text);
        steps = recording.steps.size();
        RecordedInput input(std::move(recording));
        std::FILE* nowhere = std::fopen("/dev/null", "wb");
        ReplayBackend backend(input, nowhere, nullptr);
        run_game(backend, Folders{world.folder(), world.folder(), world.folder()});
        std::fclose(nowhere);
    }
    state.counters["keys_per_second"] =
        benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["bytes_per_key"] = static_cast<double>(text.size()) / static_cast<double>(steps);
}
BENCHMARK(replaying_a_game)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
