/*
 * Drives a private tmux server through shell commands. run() puts each tmux call on the object's
 * own socket with an empty configuration, so the user's sessions and settings play no part. The
 * waiting functions read the screen again and again until the text is there or the limit has
 * passed.
 */
#include "tests/presentation/tmux_pane.h"

#include <fstream>
#include <unistd.h>

#include "tests/presentation/live_support.h"

std::string words_of(const std::string& text) {
    std::string words;
    for (char c : text) {
        // A blank is kept only after something else, so leading blanks go and one trailing blank
        // may stay: "  a   b " becomes "a b ".
        if (c != ' ' || (!words.empty() && words.back() != ' ')) {
            words += c;
        }
    }
    return words;
}

Tmux::Tmux(const std::filesystem::path& folder, const std::string& script) {
    // The process id keeps test programs running at once apart, the counter the objects within one
    // program.
    socket_ = "ombrak-test-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions);
    const auto file = folder / "run.sh";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // tmux starts it.
    std::ofstream(file) << "#!/bin/sh\n" << script << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    run("new-session -d -x 80 -y 25 " + shell_quoted(file.string()));
}

Tmux::~Tmux() { run("kill-server"); }

std::string Tmux::run(const std::string& arguments) const {
    return command_output("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

std::string Tmux::screen() const { return run("capture-pane -p"); }

std::string Tmux::coloured_screen() const { return run("capture-pane -p -e -N"); }

bool Tmux::shows(const std::string& text, std::chrono::milliseconds limit) const {
    return wait_until([&] { return screen().find(text) != std::string::npos; }, limit);
}

bool Tmux::shows_words(const std::string& text, std::chrono::milliseconds limit) const {
    return wait_until([&] { return words_of(screen()).find(words_of(text)) != std::string::npos; }, limit);
}

void Tmux::keys(const std::string& keys) const { run("send-keys " + keys); }

std::string Tmux::pane(const std::string& format) const {
    std::string value = run("display-message -p " + shell_quoted(format));
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

pid_t Tmux::program() const {
    // pgrep prints one id per line; with several children std::stol stops at the first line's end
    // and gives the first. No child gives -1.
    const std::string child = command_output("pgrep -P " + pane("#{pane_pid}"));
    return child.empty() ? -1 : static_cast<pid_t>(std::stol(child));
}
