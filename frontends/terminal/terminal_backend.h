/*
 * Runs the input loop: wait() paints a changed screen no more often than the refresh interval
 * allows, then hands over the oldest queued key or sleeps in poll(). Bytes read pass through the
 * decoder into one queue, which take_held_input() empties at once.
 */
#pragma once
// Playing in a terminal: the screen as UTF-8 characters in colour, keys from
// the terminal's bytes.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "frontends/play_clock.h"
#include "frontends/shown_screen.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/screen_painter.h"
#include "frontends/terminal/terminal_session.h"

class TerminalBackend : public Backend {
public:
    TerminalBackend(std::unique_ptr<TerminalSession> session, std::optional<double> start_clock,
                    GraphicsChoice graphics = GraphicsChoice::automatic);

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override;
    std::vector<InputEvent> take_held_input() override;
    double now() override { return clock_.now(); }
    double time_of_day() override { return clock_.time_of_day(); }

private:
    void present(const Screen& screen);
    void read_keys();
    void take_decoded_keys();
    void start_over();
    PictureDrawing ask_how_to_draw();

    std::unique_ptr<TerminalSession> session_;
    PlayClock clock_;
    ColourDepth depth_;
    GraphicsChoice graphics_;
    std::optional<ScreenPainter> painter_;
    KeyDecoder decoder_;
    std::deque<std::string> keys_;
    ShownScreen shown_;
    double last_present_ = -1;
    // Consulted only while the decoder waits for more; each read that leaves a sequence unfinished
    // pushes it on.
    double escape_deadline_ = 0;
};
