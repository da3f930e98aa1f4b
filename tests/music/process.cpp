/*
 * Runs programs for the tests in child processes with a chosen folder, environment and standard
 * streams, and looks up other processes through /proc. run_program and FakeGame both fork and end
 * in exec_in; the first gathers output until it closes or time runs out, the second keeps a parent
 * process alive after the driver it started has returned. That parent passes the driver's exit
 * code back through a pipe and then sleeps until end kills it. drivers_of and wait_until_gone work
 * on any process id, so they also serve for processes that are not children of the test.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace music_test {

namespace {

// The pointers lead into the given strings, which must outlive the result and stay unchanged.
// execve needs the null at the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// In a forked child: become program, or end at once.
[[noreturn]] void exec_in(const std::filesystem::path& folder, const std::filesystem::path& program,
                          std::vector<std::string> args, std::vector<std::string> environment) {
    // The folder changes before the program is started, so a relative program path would be looked
    // up from the new folder.
    if (chdir(folder.c_str()) == 0) {
        args.insert(args.begin(), program.filename().string());
        auto argv = pointers(args);
        auto envp = pointers(environment);
        execve(program.c_str(), argv.data(), envp.data());
    }
    // Reached just when chdir or execve failed. _exit skips the exit handlers and buffered output
    // copied from the test process; 127 is the shell's code for a command that was not found.
    _exit(127);
}

void stdio_to(int in, int out) {
    // The copies made by dup2 stay open across exec, while the pipe ends they come from are closed
    // by O_CLOEXEC.
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
}

}  // namespace

std::vector<std::string> test_environment(const std::filesystem::path& runtime) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string_view v(*e);
        // Inherited values are dropped first, because a lookup would usually find the older of two
        // entries. The new ones keep the programs away from the machine's own sound setup.
        if (!v.starts_with("XDG_RUNTIME_DIR=") && !v.starts_with("PULSE_SERVER=") &&
            !v.starts_with("ALSA_CONFIG_PATH=")) {
            env.emplace_back(v);
        }
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    env.push_back("PULSE_SERVER=unix:/nonexistent/pulse");
    env.push_back("ALSA_CONFIG_PATH=/dev/null");
    return env;
}

Run run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder, const std::vector<std::string>& environment,
                std::chrono::milliseconds patience) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDONLY);
        stdio_to(null, out[1]);
        exec_in(folder, program, args, environment);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(out[1]);
    Run run;
    auto deadline = std::chrono::steady_clock::now() + patience;
    char buffer[4096];
    for (;;) {
        // The time left is worked out anew for each read, so patience limits the whole run and not
        // each wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        ssize_t n = read(out[0], buffer, sizeof buffer);
        // The end comes when every holder of the pipe has closed it, including any process the
        // program left behind with its output.
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code, so run.exit_code keeps its initial value.
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

FakeGame::FakeGame(const std::filesystem::path& sbmidi, const std::filesystem::path& folder,
                   const std::vector<std::string>& environment) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        pid_ = -1;
        report_ = -1;
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(report[0]);
        int null = open("/dev/null", O_RDWR);
        stdio_to(null, null);
        pid_t driver = fork();
        if (driver == 0) exec_in(folder, sbmidi, {}, environment);
        int status = 0;
        waitpid(driver, &status, 0);
        char code = static_cast<char>(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
        [[maybe_unused]] ssize_t n = write(report[1], &code, 1);
        // The child must never return into the test code it was forked from. It stays as the
        // driver's living parent; the loop is there because pause returns after a handled signal.
        for (;;) pause();
    }
    // With this end closed here, a game that dies before reporting ends the read in driver_started
    // instead of leaving it to wait out its time.
    close(report[1]);
    report_ = report[0];
}

FakeGame::~FakeGame() {
    end();
    if (report_ >= 0) close(report_);
}

// Gives the exit code of the process the game started, or -1 if none came within 20 seconds. The
// byte is read once, so a second call has nothing to find. The cast keeps code 255 from turning
// into -1 where char is signed.
int FakeGame::driver_started() {
    char code = 0;
    pollfd p{report_, POLLIN, 0};
    if (poll(&p, 1, 20000) != 1 || read(report_, &code, 1) != 1) return -1;
    return static_cast<unsigned char>(code);
}

void FakeGame::end() {
    // Makes a second call harmless, as when a test calls this before the destructor does. It also
    // keeps -1 from reaching kill, where it would mean every process that may be signalled.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

namespace {

bool gone(pid_t pid) {
    // Signal 0 sends nothing and just asks whether the process exists. A zombie still does, so its
    // state is read as well: the letter after the last parenthesis, since the program name before
    // it may contain parentheses itself.
    if (kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close_paren = line.rfind(')');
    return close_paren == std::string::npos || line.compare(close_paren, 3, ") Z") == 0;
}

}  // namespace

bool wait_until_gone(pid_t pid, std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    // Looks before checking the time, so even a patience of zero gets one look.
    while (!gone(pid)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<pid_t> drivers_of(const std::filesystem::path& sbmidi, const std::filesystem::path& runtime) {
    std::vector<pid_t> found;
    std::string wanted = "XDG_RUNTIME_DIR=" + runtime.string();
    std::error_code ec;
    // The exe links in /proc hold resolved paths, so the program's path has to be resolved before
    // they are compared.
    auto program = std::filesystem::canonical(sbmidi, ec);
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code exe_error;
        // A process may end during the scan or belong to another user; the error code takes such
        // failures in place of an exception.
        if (std::filesystem::read_symlink(entry.path() / "exe", exe_error) != program) continue;
        std::ifstream environment(entry.path() / "environ", std::ios::binary);
        // Entries in environ are separated by zero bytes. The whole entry must match, so a driver
        // of another test, with a runtime folder of its own, is not counted.
        for (std::string var; std::getline(environment, var, '\0');) {
            if (var == wanted) {
                found.push_back(std::stoi(name));
                break;
            }
        }
    }
    return found;
}

}  // namespace music_test
