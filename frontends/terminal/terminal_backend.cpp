#include "frontends/terminal/terminal_backend.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

#include "console/fatal_error.h"

namespace {

constexpr double refresh_interval = 1.0 / 60;
// How long an Esc waits for the rest of a sequence.
constexpr double escape_wait = 0.025;
// How long the terminal has to answer what it can draw.
constexpr double answer_wait = 0.3;
// Keys beyond this many stay in the terminal until the game takes some.
constexpr std::size_t most_waiting_keys = 4096;

}  // namespace

TerminalBackend::TerminalBackend(std::unique_ptr<TerminalSession> session, std::optional<double> start_clock,
                                 GraphicsChoice graphics)
    : session_(std::move(session)), clock_(start_clock),
      depth_(colour_depth_from(std::getenv("COLORTERM"), std::getenv("TERM"))), graphics_(graphics) {
    start_over();
}

// A new size, or the terminal given back and taken again: draw everything anew.
void TerminalBackend::start_over() {
    int columns = 80;
    int rows = 25;
    session_->size(columns, rows);
    painter_.emplace(depth_, columns, rows, ask_how_to_draw());
    shown_.forget();
}

InputEvent TerminalBackend::wait(const Screen& screen, double deadline, WaitFor) {
    // A deadline already past still looks once for keys that came.
    bool looked = false;
    for (;;) {
        std::optional<double> present_at;
        if (!shown_.is_current(screen)) {
            const double due = last_present_ + refresh_interval;
            if (now() >= due) {
                if (shown_.take_if_new(screen)) {
                    present(screen);
                }
            } else {
                present_at = due;
            }
        }
        if (!keys_.empty()) {
            InputEvent event{InputEvent::Kind::key, std::move(keys_.front())};
            keys_.pop_front();
            return event;
        }
        const double start = now();
        if (start >= deadline && looked) {
            return {};
        }
        looked = true;
        double until = deadline;
        if (present_at) {
            until = std::min(until, *present_at);
        }
        if (decoder_.waiting_for_more()) {
            until = std::min(until, escape_deadline_);
        }
        std::array<pollfd, 2> watched{{{session_->wake_up(), POLLIN, 0}, {session_->input(), POLLIN, 0}}};
        const nfds_t count = keys_.size() < most_waiting_keys ? 2 : 1;
        const double seconds = until - start;
        const int timeout = std::isfinite(seconds) ? static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000)) : -1;
        const int ready = ::poll(watched.data(), count, timeout);
        if (ready < 0 && errno != EINTR) {
            throw ProgramExit{1};
        }
        if (session_->take_redraw()) {
            start_over();
        }
        if (ready > 0 && (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            read_keys();
        }
        if (decoder_.waiting_for_more() && now() >= escape_deadline_) {
            decoder_.give_up_waiting();
            take_decoded_keys();
        }
    }
}

// Asks the terminal what it draws and waits a little for the answers; keys
// typed meanwhile are kept.
PictureDrawing TerminalBackend::ask_how_to_draw() {
    PictureDrawing drawing;
    if (graphics_ == GraphicsChoice::symbols) {
        return drawing;
    }
    session_->write_all(graphics_questions());
    TerminalAnswers answers;
    std::string bytes;
    const double until = now() + answer_wait;
    while (!answers.attributes && now() < until) {
        pollfd watched{session_->input(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::ceil((until - now()) * 1000)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        std::array<char, 1024> chunk{};
        const ssize_t got = ::read(session_->input(), chunk.data(), chunk.size());
        if (got <= 0) {
            break;  // the terminal's end shows itself to the key reading
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
        take_answers(bytes, answers);
    }
    decoder_.feed(bytes);
    take_decoded_keys();
    drawing.way = picture_way(graphics_, answers);
    if (answers.cell_width > 0 && answers.cell_height > 0) {
        drawing.cell_width = answers.cell_width;
        drawing.cell_height = answers.cell_height;
    } else {
        session_->cell_pixels(drawing.cell_width, drawing.cell_height);
    }
    if (answers.colour_registers > 0) {
        drawing.colour_registers = std::min(answers.colour_registers, 256);
    }
    return drawing;
}

// What the terminal already holds is read without waiting; an Esc still
// waiting for the rest of its sequence stays with the decoder.
std::vector<InputEvent> TerminalBackend::take_held_input() {
    pollfd watched{session_->input(), POLLIN, 0};
    while (keys_.size() < most_waiting_keys && ::poll(&watched, 1, 0) > 0 &&
           (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        const std::size_t before = keys_.size();
        read_keys();
        if (keys_.size() == before) {
            break;
        }
    }
    std::vector<InputEvent> held;
    for (std::string& key : keys_) {
        held.push_back(InputEvent{InputEvent::Kind::key, std::move(key)});
    }
    keys_.clear();
    return held;
}

void TerminalBackend::read_keys() {
    std::array<char, 4096> bytes{};
    const ssize_t got = ::read(session_->input(), bytes.data(), bytes.size());
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        throw ProgramExit{1};  // the terminal is gone
    }
    if (got < 0) {
        return;
    }
    // Answers that come after their wait are no keys.
    std::string read(bytes.data(), static_cast<std::size_t>(got));
    TerminalAnswers late;
    take_answers(read, late);
    decoder_.feed(read);
    take_decoded_keys();
    if (decoder_.waiting_for_more()) {
        escape_deadline_ = now() + escape_wait;
    }
}

void TerminalBackend::take_decoded_keys() {
    while (auto key = decoder_.next()) {
        keys_.push_back(std::move(*key));
    }
}

void TerminalBackend::present(const Screen& screen) {
    last_present_ = now();
    session_->write_all(painter_->paint(screen));
}
