// A theme program from start to exit, as the game waits for it: with a
// driver taking the song and with no driver at all. Target: median under 5 ms.

#include "sbmidi/runtime_folder.h"
#include "tests/music/midi_writer.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Times a whole run of the tune2 program, from fork to its being reaped, once with a listener on
// the driver's socket and once with none. World provides a temporary folder with a song and points
// the environment at it; the child processes inherit that environment. Drain needs World's folder
// for its socket, so World is built first and destroyed last.
const std::filesystem::path tune2 = std::filesystem::path(MUSIC_BIN_DIR) / "tune2";

struct World {
    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ombrak-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        // Set before driver_folder is called and before any player is forked, so both run with
        // this folder in their environment.
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
        folder = *sbmidi::driver_folder(true);
        auto song = music_test::held_chord(1920);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a player can open it.
        std::ofstream(path / "country.mid", std::ios::binary)
            .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
    }
    ~World() { std::filesystem::remove_all(path); }
    std::filesystem::path path, folder;
};

void run_player(const World& world) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(world.path.c_str()) == 0) execl(tune2.c_str(), "tune2", nullptr);
        // Reached only if chdir or execl failed; _exit ends the child without running the exit
        // handlers or flushing the buffers copied from the benchmark.
        _exit(127);
    }
    waitpid(pid, nullptr, 0);
}

// Takes every connection and reads it to its end, as the driver would.
class Drain {
public:
    explicit Drain(const std::filesystem::path& socket) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Listening starts in the constructor, before the thread, so a player that connects before
        // the first accept waits in the queue and is not refused.
        listen(fd_, 16);
        thread_ = std::thread([this] {
            char buffer[65536];
            for (int c; (c = accept(fd_, nullptr, nullptr)) >= 0; close(c)) {
                while (read(c, buffer, sizeof buffer) > 0) {
                }
            }
        });
    }
    ~Drain() {
        // On Linux the shutdown wakes the thread blocked in accept, whose failure ends its loop;
        // only then can join return.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }

private:
    int fd_;
    std::thread thread_;
};

void BM_PlayerWithDriver(benchmark::State& state) {
    World world;
    Drain drain(sbmidi::socket_path(world.folder));
    for (auto _ : state) run_player(world);
}

void BM_PlayerWithoutDriver(benchmark::State& state) {
    World world;
    for (auto _ : state) run_player(world);
}

}  // namespace

// Real time is used because the work happens in a child while this process sleeps in waitpid. The
// five repetitions supply the median that the target refers to.
BENCHMARK(BM_PlayerWithDriver)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayerWithoutDriver)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
