/*
 * Runs shell commands and child programs, and observes an X server through screenshots, window
 * searches and Xlib events. Waits with a time limit mostly go through one polling loop, which
 * takes the check as a function. A virtual display owns its server as a child process, so
 * destroying the display also ends and reaps the server. Failure to start or find something shows
 * as an empty string, an empty optional or a false result, not as an exception. X errors collect
 * in one list shared by the whole process.
 */
#include "tests/presentation/live_support.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

bool tool_available(const std::string& name) {
    return std::system(("command -v " + shell_quoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A failed start and a command that prints nothing both give an empty string; the exit status is
// dropped.
std::string command_output(const std::string& command) {
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 65536> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        out.append(chunk.data(), got);
    }
    ::pclose(pipe);
    return out;
}

// The condition is tested before the clock, so it runs at least once even with a limit of zero,
// and once more after the last sleep.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

std::string shell_quoted(const std::string& word) {
    std::string out = "'";
    for (const char ch : word) {
        // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
        // quote and reopens it: it's becomes 'it'\''s'.
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return out + "'";
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           bool quiet) {
    pid_ = ::fork();
    if (pid_ == 0) {
        // putenv keeps the pointer it is given; the strings live in the child's copy of memory
        // until exec replaces it.
        for (const std::string& setting : environment) {
            ::putenv(const_cast<char*>(setting.c_str()));
        }
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        if (quiet) {
            ::dup2(nothing, STDOUT_FILENO);
            ::dup2(nothing, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execvp needs the closing null and returns only on failure. _exit then skips the exit
        // handlers and stdio buffers copied from the parent.
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // A reaped pid may already belong to another process, and a failed fork leaves -1, which kill
    // would take as every process it may signal.
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds limit) {
    std::optional<int> result;
    wait_until(
        [&] {
            int status = 0;
            // WNOHANG gives 0 while the child runs, so the result stays empty if the limit passes
            // first.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            return false;
        },
        limit);
    return result;
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        return;
    }
    // Xvfb picks a free display and writes its number to the pipe.
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                             std::to_string(width) + "x" + std::to_string(height) + "x24",
                                             "-nolisten", "tcp"},
                    std::vector<std::string>{}, true);
    ::close(pipe[1]);
    // With the parent's write end closed, a server that dies early brings end of file here instead
    // of the full 20-second wait.
    std::string number;
    pollfd readable{pipe[0], POLLIN, 0};
    while (::poll(&readable, 1, 20000) > 0) {
        char ch = 0;
        if (::read(pipe[0], &ch, 1) != 1 || ch == '\n') {
            break;
        }
        number += ch;
    }
    ::close(pipe[0]);
    // Reading "99" and a newline gives ":99"; with no digits the name stays empty and ready() is
    // false.
    if (!number.empty()) {
        name_ = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (server_) {
        ::kill(server_->pid(), SIGTERM);
        // SIGTERM lets the server clean up after itself; if it outlasts the two seconds, the
        // ChildProcess destructor kills it.
        server_->wait_for_exit(std::chrono::seconds(2));
    }
}

Rgb8 Image::at(int x, int y) const {
    // Rows lie one after another, three bytes a pixel: at width 80, x 2 and y 1 start at byte 246.
    // The caller keeps x and y inside the image.
    const auto i = static_cast<std::size_t>((y * width + x) * 3);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::optional<Image> screenshot(const std::string& display, const std::string& window_id) {
    const std::string ppm = command_output("import -display " + shell_quoted(display) + " -window " +
                                           shell_quoted(window_id) + " -depth 8 ppm:- 2>/dev/null");
    std::istringstream in(ppm);
    std::string magic;
    Image image;
    int maximum = 0;
    in >> magic >> image.width >> image.height >> maximum;
    // A failed capture gives empty text, so the magic is empty and it ends here too.
    if (magic != "P6" || maximum != 255 || image.width <= 0 || image.height <= 0) {
        return std::nullopt;
    }
    // Exactly one whitespace byte ends the header; skipping more could swallow pixel bytes that
    // look like blanks.
    in.get();
    image.rgb.resize(static_cast<std::size_t>(image.width * image.height * 3));
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    if (in.gcount() != static_cast<std::streamsize>(image.rgb.size())) {
        return std::nullopt;
    }
    return image;
}

std::optional<std::string> find_window(const std::string& display, const std::string& title,
                                       std::chrono::milliseconds limit) {
    std::string id;
    wait_until(
        [&] {
            // The title is matched as a regular expression, anchored so that longer titles don't
            // match; the first hit wins.
            id = command_output("DISPLAY=" + shell_quoted(display) + " xdotool search --onlyvisible --name " +
                                shell_quoted("^" + title + "$") + " 2>/dev/null | head -1");
            while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) {
                id.pop_back();
            }
            return !id.empty();
        },
        limit);
    if (id.empty()) {
        return std::nullopt;
    }
    return id;
}

WindowMapWatch::WindowMapWatch(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) {
        return;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    // Waits until the server has taken the selection, so that windows mapped after construction
    // are sure to be reported.
    XSync(x, False);
    connection_ = x;
}

WindowMapWatch::~WindowMapWatch() {
    if (connection_ != nullptr) {
        XCloseDisplay(static_cast<Display*>(connection_));
    }
}

WindowMapWatch::Seen WindowMapWatch::seen() {
    auto* x = static_cast<Display*>(connection_);
    if (x == nullptr) {
        return seen_;
    }
    // The round trip brings in every event the server sent before its reply. Counts add up over
    // calls.
    XSync(x, False);
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == MapNotify) {
            ++seen_.shown;
            // A window mapped twice counts as shown twice, but its destruction counts once;
            // windows never seen mapped are passed over below.
            mapped_.push_back(event.xmap.window);
        } else if (event.type == DestroyNotify &&
                   std::find(mapped_.begin(), mapped_.end(), event.xdestroywindow.window) != mapped_.end()) {
            ++seen_.destroyed_after_showing;
        }
    }
    return seen_;
}

namespace {

// Xlib's handler is a plain function without user data, so the notes live here, and each new
// XErrorNotes empties them.
std::vector<std::string> noted_errors;

int note_error(Display*, XErrorEvent* error) {
    switch (error->request_code) {
    case X_SendEvent:
        noted_errors.emplace_back("SendEvent");
        break;
    case X_MapWindow:
        noted_errors.emplace_back("MapWindow");
        break;
    default:
        noted_errors.push_back("request " + std::to_string(error->request_code));
        break;
    }
    // Returning lets the program go on, where Xlib's default handler would exit.
    return 0;
}

}  // namespace

XErrorNotes::XErrorNotes() {
    noted_errors.clear();
    XSetErrorHandler(note_error);
}

// Null brings back Xlib's default handler, not one set earlier.
XErrorNotes::~XErrorNotes() { XSetErrorHandler(nullptr); }

std::vector<std::string> XErrorNotes::reported() const { return noted_errors; }

bool send_to_and_map_a_gone_window(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) {
        return false;
    }
    const Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
    // Requests on one connection are handled in order, so the window is gone before the send and
    // the map, and both fail with BadWindow.
    XDestroyWindow(x, gone);
    XEvent wakeup{};
    wakeup.xclient.type = ClientMessage;
    wakeup.xclient.window = gone;
    wakeup.xclient.format = 32;
    XSendEvent(x, gone, False, NoEventMask, &wakeup);
    XMapWindow(x, gone);
    // Makes both errors reach the installed handler before this returns.
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}
