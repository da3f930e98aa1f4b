#include "frontends/terminal/terminal_session.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::string_view enter_sequence = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr std::string_view leave_sequence = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// Every signal whose default action ends the program (the real-time ones
// too); each gives the terminal back first, then ends it the same way.
constexpr std::array standard_ending_signals{
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
    SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool ends_by_default(int signal_number) {
    return std::find(standard_ending_signals.begin(), standard_ending_signals.end(), signal_number) !=
               standard_ending_signals.end() ||
           (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX);
}

// Everything the signal handlers touch lives here, set before they are installed.
termios saved_mode{};
termios raw_mode{};
volatile std::sig_atomic_t taken_over = 0;
volatile std::sig_atomic_t redraw_wanted = 0;
std::array<int, 2> wake_pipe{-1, -1};
// What each signal did before we came; only those we took are put back.
std::array<struct sigaction, NSIG> previous_endings{};
std::array<bool, NSIG> ending_taken{};
struct sigaction previous_winch {};
struct sigaction previous_tstp {};

// Async-signal-safe: only write(), poll() and tcsetattr(). A terminal that
// takes nothing for a few seconds is given up on.
void write_raw(std::string_view bytes) {
    int stalls = 0;
    while (!bytes.empty()) {
        const ssize_t done = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++stalls < 50) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&out, 1, 100);
            continue;
        }
        if (done <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

void give_back() {
    if (taken_over == 0) {
        return;
    }
    taken_over = 0;
    write_raw(leave_sequence);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_mode);
}

void take_over() {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw_mode);
    write_raw(enter_sequence);
    taken_over = 1;
}

void wake() {
    redraw_wanted = 1;
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
}

void on_ending_signal(int signal_number) {
    const int saved_errno = errno;
    give_back();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    errno = saved_errno;
}

void on_resize(int) {
    const int saved_errno = errno;
    wake();
    errno = saved_errno;
}

// Ctrl+Z: the shell gets its terminal back while we are stopped. SIGTSTP is
// blocked while its handler runs, so it is let through for the stop itself;
// otherwise the raise would only leave it pending and enter the handler again.
void on_stop(int) {
    const int saved_errno = errno;
    give_back();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::raise(SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    // Continued: blocked again until the handler returns, so only a new
    // Ctrl+Z enters it.
    ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
    struct sigaction again {};
    again.sa_handler = on_stop;
    sigemptyset(&again.sa_mask);
    again.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &again, nullptr);
    take_over();
    wake();
    errno = saved_errno;
}

void install(int signal_number, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal_number, &action, previous);
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(std::string& why_not) {
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        why_not = "the terminal needs standard input and output to be a terminal";
        return nullptr;
    }
    if (::tcgetattr(STDIN_FILENO, &saved_mode) != 0) {
        why_not = "cannot read the terminal's settings";
        return nullptr;
    }
    if (::pipe2(wake_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        why_not = "cannot make a pipe";
        return nullptr;
    }
    raw_mode = saved_mode;
    // Keys come one by one and unechoed; Ctrl+C and Ctrl+Z keep their signals.
    raw_mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT | INPCK);
    raw_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw_mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw_mode.c_cflag |= CS8;
    raw_mode.c_cc[VMIN] = 1;
    raw_mode.c_cc[VTIME] = 0;

    static bool exit_hook = false;
    if (!exit_hook) {
        std::atexit(give_back);
        exit_hook = true;
    }
    for (int number = 1; number < NSIG; ++number) {
        if (!ends_by_default(number)) {
            continue;
        }
        const auto at = static_cast<std::size_t>(number);
        install(number, on_ending_signal, &previous_endings[at]);
        ending_taken[at] = true;
        // A signal ignored by whoever started us (nohup, say) stays ignored.
        if ((previous_endings[at].sa_flags & SA_SIGINFO) == 0 && previous_endings[at].sa_handler == SIG_IGN) {
            ::sigaction(number, &previous_endings[at], nullptr);
            ending_taken[at] = false;
        }
    }
    install(SIGWINCH, on_resize, &previous_winch);
    install(SIGTSTP, on_stop, &previous_tstp);
    take_over();
    return std::unique_ptr<TerminalSession>(new TerminalSession());
}

TerminalSession::~TerminalSession() {
    give_back();
    for (int number = 1; number < NSIG; ++number) {
        const auto at = static_cast<std::size_t>(number);
        if (ending_taken[at]) {
            ::sigaction(number, &previous_endings[at], nullptr);
            ending_taken[at] = false;
        }
    }
    ::sigaction(SIGWINCH, &previous_winch, nullptr);
    ::sigaction(SIGTSTP, &previous_tstp, nullptr);
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
    wake_pipe = {-1, -1};
}

int TerminalSession::input() const { return STDIN_FILENO; }

int TerminalSession::wake_up() const { return wake_pipe[0]; }

bool TerminalSession::take_redraw() {
    std::array<char, 64> drained{};
    while (::read(wake_pipe[0], drained.data(), drained.size()) > 0) {
    }
    const bool wanted = redraw_wanted != 0;
    redraw_wanted = 0;
    return wanted;
}

void TerminalSession::size(int& columns, int& rows) const {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        columns = 80;
        rows = 25;
    }
}

bool TerminalSession::cell_pixels(int& width, int& height) const {
    winsize size{};
    if (::ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0 ||
        size.ws_xpixel < size.ws_col || size.ws_ypixel < size.ws_row) {
        return false;
    }
    width = size.ws_xpixel / size.ws_col;
    height = size.ws_ypixel / size.ws_row;
    return true;
}

void TerminalSession::write_all(std::string_view bytes) const { write_raw(bytes); }
