#pragma once
// Runs the programs under test as the game does: directly, in a given folder,
// with the runtime folder of the test.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace music_test {

struct Run {
    int exit_code = -1;  // -1 when it did not end in time and was killed
    std::string output;  // standard output and standard error together
};

// The environment every program under test gets: the test's runtime folder
// and no sound server to find.
std::vector<std::string> test_environment(const std::filesystem::path& runtime);

Run run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder, const std::vector<std::string>& environment,
                std::chrono::milliseconds patience = std::chrono::seconds(20));

// A stand-in for the game: a process that starts sbmidi the way the game
// does, waits for it, and then lives on until killed.
class FakeGame {
public:
    FakeGame(const std::filesystem::path& sbmidi, const std::filesystem::path& folder,
             const std::vector<std::string>& environment);
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;
    ~FakeGame();

    // sbmidi's exit code, once it has returned.
    int driver_started();
    pid_t pid() const { return pid_; }
    void end();

private:
    pid_t pid_;
    int report_;  // sbmidi's exit code arrives here
};

// Waits until process pid is gone; false when it still runs after patience.
bool wait_until_gone(pid_t pid, std::chrono::milliseconds patience);

// The sbmidi processes started with runtime as their runtime folder.
std::vector<pid_t> drivers_of(const std::filesystem::path& sbmidi, const std::filesystem::path& runtime);

}  // namespace music_test
