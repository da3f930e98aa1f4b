#pragma once
// A tmux server of the test's own, for the tests that play through a real
// terminal.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

// Runs of blanks as one.
std::string words_of(const std::string& text);

// A tmux server of the test's own, with one 80×25 pane running a script
// (written to run.sh in the folder); the server ends with the object.
class Tmux {
public:
    Tmux(const std::filesystem::path& folder, const std::string& script);
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    std::string run(const std::string& arguments) const;
    std::string screen() const;
    // With the colours as escape sequences, trailing blanks kept.
    std::string coloured_screen() const;
    bool shows(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    // The text's words in a row, however far apart a picture scene spreads them.
    bool shows_words(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    void keys(const std::string& keys) const;
    std::string pane(const std::string& format) const;
    // The program the pane's shell is running.
    pid_t program() const;

private:
    static inline int sessions = 0;
    std::string socket_;
};
