#include "frontends/window/window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/fatal_error.h"
#include "frontends/rgb.h"
#include "frontends/window/controller_menu.h"
#include "frontends/window/real_window_size.h"
#include "frontends/window/window_geometry.h"
#include "frontends/window/x11_errors.h"

namespace {

constexpr double fallback_refresh_rate = 60;
// SDL would look at an open controller every millisecond while the window
// waits; looked at here instead, a button shows within a frame and the wait
// sleeps between looks. With none open, one plugged in is found within a second.
constexpr double controller_look_interval = 1.0 / 60;
constexpr double controller_search_interval = 1.0;

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(std::optional<double> start_clock, std::string& why_not,
                                                   bool full_screen) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        why_not = "no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    pass_over_late_wakeups();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why_not = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Rect desktop{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &desktop);
    int width = 0;
    int height = 0;
    start_size(desktop.w, desktop.h, width, height);
    // Hidden until its surface is made: a surface drawn through OpenGL (the
    // fallback below) replaces a window made without OpenGL by a new one, and
    // keys typed into the first are lost.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (full_screen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow("Ombrak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        why_not = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // The window's own surface, sent to the display a changed rectangle at a
    // time (shared memory on X11). A surface drawn through a renderer would
    // send and draw the whole window for every change; that is only the
    // fallback where the display has no plain surface to offer.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (SDL_GetWindowSurface(window) == nullptr) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_OVERRIDE);
        if (SDL_GetWindowSurface(window) == nullptr) {
            why_not = std::string("cannot draw in a window: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            SDL_Quit();
            return nullptr;
        }
    }
    SDL_ShowWindow(window);
    return std::unique_ptr<WindowBackend>(new WindowBackend(start_clock, window));
}

WindowBackend::WindowBackend(std::optional<double> start_clock, SDL_Window* window)
    : clock_(start_clock), window_(window) {
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    refresh_interval_ = 1.0 / (known ? mode.refresh_rate : fallback_refresh_rate);
    SDL_StartTextInput();
    // Game controllers are a help, not a need: the window plays without them.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    controllers_ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool WindowBackend::full_screen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowBackend::~WindowBackend() {
    SDL_StopTextInput();
    for (SDL_GameController* controller : controllers_) {
        SDL_GameControllerClose(controller);
    }
    if (canvas_ != nullptr) {
        SDL_FreeSurface(canvas_);
    }
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowBackend::switch_numlock_on() {
    keys_.set_numlock(true);
    SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() | KMOD_NUM));
}

InputEvent WindowBackend::wait(const Screen& screen, double deadline, WaitFor reason) {
    // A deadline already past still looks once for events that came.
    bool looked = false;
    for (;;) {
        std::optional<double> present_at;
        if (damaged_ || !shown_.is_current(screen)) {
            const double due = last_present_ + refresh_interval_;
            if (now() >= due) {
                const bool fresh = shown_.take_if_new(screen);
                if (fresh || damaged_) {
                    const auto choice = controller_.menu_choice();
                    present(choice ? with_controller_menu(screen, *choice) : screen);
                }
            } else {
                present_at = due;
            }
        }
        // A held direction steps again only once the game asks for a key.
        if (auto step = controller_.repeat(now(), reason == WaitFor::key && events_.empty())) {
            events_.push_back(std::move(*step));
        }
        if (!events_.empty()) {
            InputEvent event = std::move(events_.front());
            events_.pop_front();
            return event;
        }
        const double start = now();
        if (start >= deadline && looked) {
            return {};
        }
        looked = true;
        double until = present_at ? std::min(deadline, *present_at) : deadline;
        if (const auto step_at = controller_.repeat_at()) {
            until = std::min(until, std::max(*step_at, start));
        }
        const double look_at =
            last_controller_look_ + (controllers_.empty() ? controller_search_interval : controller_look_interval);
        if (controllers_ready_) {
            until = std::min(until, std::max(look_at, start));
        }
        SDL_Event event;
        int got = 0;
        if (std::isfinite(until)) {
            const double milliseconds = std::ceil((until - start) * 1000);
            got = SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(milliseconds, 0.0, 1e6)));
        } else {
            got = SDL_WaitEvent(&event);
        }
        if (controllers_ready_ && now() >= look_at) {
            last_controller_look_ = now();
            SDL_GameControllerUpdate();
            got = got != 0 ? got : SDL_PollEvent(&event);
        }
        while (got != 0) {
            handle(event);
            got = SDL_PollEvent(&event);
        }
        for (InputEvent& input : keys_.flush()) {
            events_.push_back(std::move(input));
        }
    }
}

std::vector<InputEvent> WindowBackend::take_held_input() {
    // Only the keyboard's events; the window's own wait for the next wait.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) > 0) {
        handle(event);
    }
    for (InputEvent& input : keys_.flush()) {
        events_.push_back(std::move(input));
    }
    std::vector<InputEvent> held(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
    return held;
}

void WindowBackend::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        SDL_HideWindow(window_);
        throw ProgramExit{0};
    case SDL_WINDOWEVENT:
        damaged_ = true;
        return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        handle_controller(event);
        return;
    case SDL_KEYDOWN:
        if (KeyTranslator::is_fullscreen_toggle(event.key)) {
            SDL_SetWindowFullscreen(window_, full_screen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            damaged_ = true;
            return;
        }
        break;
    default:
        break;
    }
    for (InputEvent& input : keys_.translate(event)) {
        events_.push_back(std::move(input));
    }
}

void WindowBackend::handle_controller(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            controllers_.push_back(controller);
        }
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        std::erase_if(controllers_, [&](SDL_GameController* controller) {
            const bool gone = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.cdevice.which;
            if (gone) {
                SDL_GameControllerClose(controller);
            }
            return gone;
        });
        return;
    }
    const auto menu_before = controller_.menu_choice();
    for (InputEvent& input : controller_.translate(event, now())) {
        events_.push_back(std::move(input));
    }
    // The menu opened, closed or moved: the next frame shows it.
    if (controller_.menu_choice() != menu_before) {
        damaged_ = true;
    }
}

namespace {

// The canvas takes the window surface's layout where that is 32-bit RGB, so
// copying to it is a plain copy; any other gets converted by the copy.
Uint32 canvas_format(const SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        return format;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

constexpr int band_height = 8;  // a text row

}  // namespace

// The pixels that differ from the last frame, as one rectangle for each
// band of a text row's height (five monsters far apart stay five small
// areas), each widened to the window pixels that blend it.
std::vector<PixelRect> WindowBackend::changed_areas(const Screen& screen) const {
    std::vector<PixelRect> areas;
    for (int band = 0; band < screen.height; band += band_height) {
        int left = screen.width, right = -1, top = -1, bottom = -1;
        for (int y = band; y < std::min(band + band_height, screen.height); ++y) {
            const auto at = static_cast<std::size_t>(y * screen.width);
            const auto* now = &screen.pixels[at];
            const auto* before = &drawn_pixels_[at];
            if (std::equal(now, now + screen.width, before)) {
                continue;
            }
            top = top < 0 ? y : top;
            bottom = y;
            int x = 0;
            while (now[x] == before[x]) {
                ++x;
            }
            left = std::min(left, x);
            int last = screen.width - 1;
            while (now[last] == before[last]) {
                --last;
            }
            right = std::max(right, last);
        }
        if (bottom >= 0) {
            const PixelRect area = picture_.affected({left, top, right - left + 1, bottom - top + 1});
            if (area.width > 0) {
                areas.push_back(area);
            }
        }
    }
    return areas;
}

// Pixels as palette indices become colours here, so a palette change
// recolours every pixel of that index in the same frame.
void WindowBackend::present(const Screen& screen) {
    bool send_all = damaged_;
    damaged_ = false;
    last_present_ = now();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        drawn_pixels_.clear();  // drawn whole once there is a surface again
        return;
    }
    // Where SDL takes the window for larger than it is, only the part the
    // window shows is drawn on. A window manager may still grant the size
    // late, so the window is asked again while it falls short.
    if (send_all || part_drawn_) {
        shown_size_ = real_window_size(window_);
    }
    const PixelSize drawn{std::min(surface->w, shown_size_ ? shown_size_->width : surface->w),
                          std::min(surface->h, shown_size_ ? shown_size_->height : surface->h)};
    part_drawn_ = drawn.width < surface->w || drawn.height < surface->h;
    const PixelSize source{screen.width, screen.height};
    if (canvas_ == nullptr || canvas_->w != drawn.width || canvas_->h != drawn.height ||
        canvas_->format->format != canvas_format(*surface) || laid_out_source_ != source) {
        if (canvas_ != nullptr) {
            SDL_FreeSurface(canvas_);
        }
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, drawn.width, drawn.height, 32, canvas_format(*surface));
        if (canvas_ == nullptr) {
            drawn_pixels_.clear();
            return;
        }
        SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
        picture_.layout(screen.width, screen.height, drawn.width, drawn.height);
        laid_out_source_ = source;
        drawn_pixels_.clear();
        send_all = true;
    }

    std::vector<PixelRect> areas;
    if (drawn_pixels_.size() != screen.pixels.size() || drawn_palette_ != screen.palette) {
        if (picture_.place().width > 0 && picture_.place().height > 0) {
            areas.push_back(picture_.place());
        }
    } else {
        areas = changed_areas(screen);
    }
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = 0xFF000000u | rgb_of(screen.palette[i]);
    }
    for (const PixelRect& area : areas) {
        picture_.draw(screen, colours, area, static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4);
    }
    drawn_pixels_ = screen.pixels;
    drawn_palette_ = screen.palette;

    std::vector<SDL_Rect> sent;
    if (send_all) {
        sent.push_back(SDL_Rect{0, 0, drawn.width, drawn.height});
    } else {
        for (const PixelRect& area : areas) {
            sent.push_back(SDL_Rect{area.x, area.y, area.width, area.height});
        }
    }
    for (SDL_Rect rect : sent) {
        SDL_Rect into = rect;
        SDL_BlitSurface(canvas_, &rect, surface, &into);
    }
    if (!sent.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    }
    ++presented_;
}
