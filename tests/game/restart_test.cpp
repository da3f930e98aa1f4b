/*
 * Plays hundreds of games in one process and checks that starting again does not pile up stack
 * frames or, after a death, open files. A key script feeds all the games, and each test drives
 * run_scene with the value the scene before it returned. The backend notes the stack depth at
 * every wait for input. The first game sets the baseline that the last one must match.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>

#include "console/console.h"
#include "console/fatal_error.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/support/fixture_world.h"

namespace {

// Records how deep the stack is each time the game waits for a key.
class DepthRecordingBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    // The frame address of this call stands for the stack depth. The stack grows downwards on the
    // usual platforms, so the smallest address is the deepest wait.
    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        const auto address = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        // 0 means that no wait has been recorded yet.
        lowest = lowest == 0 ? address : std::min(lowest, address);
        return HeadlessBackend::wait(screen, deadline, reason);
    }
    std::uintptr_t lowest = 0;
};

// The listing's own descriptor is counted as well, the same in each call, so only a comparison of
// two results has meaning.
std::size_t open_files() {
    const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(std::filesystem::begin(fds), std::filesystem::end(fds)));
}

}  // namespace

TEST(Restart, ManyRestartsInOneProcessKeepTheStackFlat) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    std::string keys;
    constexpr int games = 300;
    for (int i = 0; i < games; ++i) {
        keys += "nHero{enter}{right}";
    }
    DepthRecordingBackend backend(parse_key_script(keys), 43200, stdout, nullptr);
    Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
    Game game{console, GameState{}};

    std::uintptr_t after_first_game = 0;
    for (int i = 0; i < games; ++i) {
        // Start-up, a new game, its first drawing and one step; then play
        // again from the start.
        Next next = Next::restart_program;
        int steps_taken = 0;
        // Both conditions must hold: two steps have been run, and the game is back waiting for a
        // command.
        while (steps_taken < 2 || next != Next::command_wait) {
            if (next == Next::take_step) {
                ++steps_taken;
            }
            next = run_scene(next, game);
        }
        EXPECT_EQ(game.state.player_col, 22);
        if (i == 0) {
            after_first_game = backend.lowest;
        }
    }
    // The lowest address can only fall, so equality means no later game went deeper than the
    // first.
    EXPECT_EQ(backend.lowest, after_first_game);
}

TEST(Restart, PlayingAgainAfterADeathKeepsTheStackFlat) {
    FixtureWorld world;
    auto rows = walled_map();
    // The trap lies directly right of the start at column 21, so a single {right} is fatal.
    put(rows, 11, 22, 'x');
    world.write_map("world1.map", rows);
    world.write("trap.spr", "0,0,2,8,1,4");
    std::string keys;
    constexpr int games = 300;
    for (int i = 0; i < games; ++i) {
        keys += "nHero{enter}{right}y";
    }
    DepthRecordingBackend backend(parse_key_script(keys), 43200, stdout, nullptr);
    Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
    Game game{console, GameState{}};

    std::uintptr_t after_first_game = 0;
    std::size_t files_after_first_game = 0;
    Next next = Next::start_program;
    for (int i = 0; i < games; ++i) {
        // A new game, one step onto the trap, "y" at the question.
        while (next != Next::restart_program) {
            next = run_scene(next, game);
        }
        EXPECT_EQ(game.state.death_cause, 1);
        // Runs the restart itself, which clears the cause of death. Its result carries over as the
        // next game's first scene.
        next = run_scene(next, game);
        EXPECT_EQ(game.state.death_cause, 0);
        if (i == 0) {
            after_first_game = backend.lowest;
            files_after_first_game = open_files();
        }
    }
    EXPECT_EQ(backend.lowest, after_first_game);
    EXPECT_EQ(open_files(), files_after_first_game);
}
