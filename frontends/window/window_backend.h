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
#include "frontends/window/window_geometry.h"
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
    WindowBackend(std::optional<double> start_clock, SDL_Window* window, SDL_Renderer* renderer);
    void handle(const SDL_Event& event);
    void present(const Screen& screen);
    // Uploads what changed since the last upload; the rectangle it covered.
    SDL_Rect upload(const Screen& screen);
    SDL_Rect changed_area(const Screen& screen, bool fresh_texture);

    PlayClock clock_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    // A texture and the size it was made for.
    struct SizedTexture {
        SDL_Texture* texture = nullptr;
        PixelSize size;
    };
    // Makes the texture anew when the size it needs has changed; whether it did.
    bool fit(SizedTexture& sized, PixelSize size, int access, SDL_ScaleMode scale_mode);

    SizedTexture source_;     // the screen's pixels at their size
    SizedTexture prescaled_;  // the same, scaled by nearest neighbour
    double refresh_interval_;
    double last_present_ = -1;
    ShownScreen shown_;
    bool damaged_ = true;  // the window needs drawing whatever the screen did
    KeyTranslator keys_;
    std::deque<InputEvent> events_;
    std::uint64_t presented_ = 0;
    std::vector<std::uint8_t> uploaded_pixels_;  // what source_ holds, as palette indices
    std::array<Rgb6, 256> uploaded_palette_{};
};
