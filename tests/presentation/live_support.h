#pragma once
// Helpers for the tests that play through a real terminal (tmux) or a real
// window (Xvfb): tools, child programs, waiting, screenshots.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/read_file.h"

bool tool_available(const std::string& name);

// Runs a shell command; its standard output.
std::string command_output(const std::string& command);

// Polls until the condition holds or the time runs out.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// Quotes a word for the shell.
std::string shell_quoted(const std::string& word);

// A program started by the test, ended when the test is done with it.
class ChildProcess {
public:
    // quiet: its output goes nowhere.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 bool quiet = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status, or -1 after a signal; nothing when it is still running at the limit.
    std::optional<int> wait_for_exit(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// An X server of the test's own on a free display.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N"

private:
    std::optional<ChildProcess> server_;
    std::string name_;
};

// Watches which top-level windows an X server shows and destroys from its
// making on.
class WindowMapWatch {
public:
    explicit WindowMapWatch(const std::string& display);
    ~WindowMapWatch();
    WindowMapWatch(const WindowMapWatch&) = delete;
    WindowMapWatch& operator=(const WindowMapWatch&) = delete;

    bool ready() const { return connection_ != nullptr; }
    struct Seen {
        int shown = 0;                    // windows mapped
        int destroyed_after_showing = 0;  // of those, destroyed again
    };
    // What happened up to now, once the server has done all it was asked.
    Seen seen();

private:
    void* connection_ = nullptr;
    std::vector<unsigned long> mapped_;
    Seen seen_;
};

// Notes the X errors reported to the handler it puts in place (the one a
// program's own handler passes failures on to), by request name.
class XErrorNotes {
public:
    XErrorNotes();
    ~XErrorNotes();
    XErrorNotes(const XErrorNotes&) = delete;
    XErrorNotes& operator=(const XErrorNotes&) = delete;
    std::vector<std::string> reported() const;
};

// Over a connection of its own, sends an event to a window already destroyed,
// then maps that window; whether the display could be reached.
bool send_to_and_map_a_gone_window(const std::string& display);

struct Rgb8 {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb8&) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb8 at(int x, int y) const;
};

// The window's contents as they are shown now.
std::optional<Image> screenshot(const std::string& display, const std::string& window_id);

// The X id of the window of that title, once it is mapped.
std::optional<std::string> find_window(const std::string& display, const std::string& title,
                                       std::chrono::milliseconds limit);
