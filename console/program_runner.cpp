/*
 * Turns a DOS command from the game into a program file in a given folder and runs that file as a
 * child process, blocking until the child ends. The command is first cut to a bare name, and an
 * empty name ends the run before anything is started. Every failure is silent: the caller gets no
 * status, whether the program was absent or failed.
 */
#include "console/program_runner.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/files.h"

std::string program_name_of(std::string_view command) {
    while (!command.empty() && (command.back() == '\r' || command.back() == ' ')) {
        command.remove_suffix(1);
    }
    std::string name(command);
    // A name of exactly ".exe" is left whole. The suffix is compared in lower case but the rest
    // keeps its case, so "TUNE4.EXE" gives "TUNE4".
    if (name.size() > 4) {
        std::string suffix = name.substr(name.size() - 4);
        for (char& ch : suffix) {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        if (suffix == ".exe") {
            name.resize(name.size() - 4);
        }
    }
    return is_plain_file_name(name) ? name : std::string();
}

bool is_music_program(std::string_view name) {
    return name == "sbmidi" || (name.size() == 5 && name.substr(0, 4) == "tune" && name[4] >= '1' && name[4] <= '7');
}

void run_game_program(const std::filesystem::path& program_folder, const std::filesystem::path& working_folder,
                      std::string_view command) {
    const std::string name = program_name_of(command);
    if (name.empty()) {
        return;
    }
    const std::filesystem::path program = program_folder / name;
    struct stat info {};
    // The regular-file test is needed because a folder can pass the X_OK check too.
    if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(program.c_str(), X_OK) != 0) {
        return;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return;
    }
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(nothing, STDOUT_FILENO);
            ::dup2(nothing, STDERR_FILENO);
        }
        // The path is used after this change of folder, so program_folder must be absolute. The
        // child leaves through _exit so that output buffers copied from the parent are not written
        // twice.
        if (::chdir(working_folder.c_str()) != 0) {
            ::_exit(127);
        }
        // The game's own signal handling is not the program's.
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        char* const arguments[] = {const_cast<char*>(name.c_str()), nullptr};
        ::execv(program.c_str(), arguments);
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait; without the retry the game would go on while the child
    // still runs.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
