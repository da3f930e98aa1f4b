#pragma once
// Playing in a window: the console's own pixels, scaled to a 4:3 picture.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "frontends/play_clock.h"
#include "frontends/shown_screen.h"
#include "frontends/window/sharp_picture.h"
#include "frontends/window/window_geometry.h"
#include "frontends/window/controller_input.h"
#include "frontends/window/window_keys.h"

class WindowBackend : public Backend {
public:
    // Nothing, with the reason, when no window can be opened.
    static std::unique_ptr<WindowBackend> open(std::optional<double> start_clock, std::string& why_not,
                                               bool full_screen = false);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override;
    std::vector<InputEvent> take_held_input() override;
    double now() override { return clock_.now(); }
    double time_of_day() override { return clock_.time_of_day(); }
    void switch_numlock_on() override;

    bool full_screen() const;

    // How many frames have been shown; for measuring.
    std::uint64_t presented_frames() const { return presented_; }

private:
    WindowBackend(std::optional<double> start_clock, SDL_Window* window);
    void handle(const SDL_Event& event);
    void handle_controller(const SDL_Event& event);
    void present(const Screen& screen);
    // The window areas the screen's changes since the last frame touch.
    std::vector<PixelRect> changed_areas(const Screen& screen) const;

    PlayClock clock_;
    SDL_Window* window_;
    // The window's pixels as last drawn, in the window surface's own layout
    // where it is 32-bit RGB, so only what changed is copied and sent.
    SDL_Surface* canvas_ = nullptr;
    SharpPicture picture_;
    PixelSize laid_out_source_;
    double refresh_interval_;
    double last_present_ = -1;
    ShownScreen shown_;
    bool damaged_ = true;  // the window needs sending whole whatever the screen did
    // The window's size on the display, asked again whenever it is damaged.
    std::optional<PixelSize> shown_size_;
    bool part_drawn_ = false;  // the window showed less than SDL's surface
    KeyTranslator keys_;
    ControllerTranslator controller_;
    std::vector<SDL_GameController*> controllers_;
    bool controllers_ready_ = false;
    double last_controller_look_ = -1e9;
    std::deque<InputEvent> events_;
    std::uint64_t presented_ = 0;
    std::vector<std::uint8_t> drawn_pixels_;  // what canvas_ shows, as palette indices
    std::array<Rgb6, 256> drawn_palette_{};
};
