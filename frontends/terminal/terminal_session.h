#pragma once
// Takes over the terminal for the game: raw keys, the alternate screen, no
// cursor, no line wrap. Gives it back as it was on every way out: the end of
// the session, exit(), and the signals that end or stop the program.

#include <memory>
#include <string>
#include <string_view>

class TerminalSession {
public:
    // Nothing, with the reason, when standard input and output are not a terminal.
    static std::unique_ptr<TerminalSession> open(std::string& why_not);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int input() const;
    // Readable when the terminal changed size or the program was continued.
    int wake_up() const;
    // Whether the terminal must be drawn anew since last asked; empties wake_up().
    bool take_redraw();
    void size(int& columns, int& rows) const;
    // A cell's size in pixels where the terminal tells its window's; else false.
    bool cell_pixels(int& width, int& height) const;
    void write_all(std::string_view bytes) const;

private:
    TerminalSession() = default;
};
