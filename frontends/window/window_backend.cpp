#include "frontends/window/window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/fatal_error.h"
#include "frontends/rgb.h"
#include "frontends/window/window_geometry.h"

namespace {

constexpr double fallback_refresh_rate = 60;

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(std::optional<double> start_clock, std::string& why_not,
                                                   bool full_screen) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        why_not = "no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why_not = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Rect desktop{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &desktop);
    int width = 0;
    int height = 0;
    start_size(desktop.w, desktop.h, width, height);
    // Hidden until its renderer is made: an OpenGL renderer replaces a window
    // made without OpenGL by a new one, and keys typed into the first are lost.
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
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        why_not = std::string("cannot draw in a window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_ShowWindow(window);
    return std::unique_ptr<WindowBackend>(new WindowBackend(start_clock, window, renderer));
}

WindowBackend::WindowBackend(std::optional<double> start_clock, SDL_Window* window, SDL_Renderer* renderer)
    : clock_(start_clock), window_(window), renderer_(renderer) {
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    refresh_interval_ = 1.0 / (known ? mode.refresh_rate : fallback_refresh_rate);
    SDL_StartTextInput();
}

bool WindowBackend::full_screen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowBackend::~WindowBackend() {
    SDL_StopTextInput();
    for (SizedTexture* sized : {&prescaled_, &source_}) {
        if (sized->texture != nullptr) {
            SDL_DestroyTexture(sized->texture);
        }
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowBackend::switch_numlock_on() {
    keys_.set_numlock(true);
    SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() | KMOD_NUM));
}

InputEvent WindowBackend::wait(const Screen& screen, double deadline, WaitFor) {
    // A deadline already past still looks once for events that came.
    bool looked = false;
    for (;;) {
        std::optional<double> present_at;
        if (damaged_ || !shown_.is_current(screen)) {
            const double due = last_present_ + refresh_interval_;
            if (now() >= due) {
                const bool fresh = shown_.take_if_new(screen);
                if (fresh || damaged_) {
                    present(screen);
                }
            } else {
                present_at = due;
            }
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
        const double until = present_at ? std::min(deadline, *present_at) : deadline;
        SDL_Event event;
        int got = 0;
        if (std::isfinite(until)) {
            const double milliseconds = std::ceil((until - start) * 1000);
            got = SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(milliseconds, 0.0, 1e6)));
        } else {
            got = SDL_WaitEvent(&event);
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
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The textures' contents are gone: upload and scale everything again.
        uploaded_pixels_.clear();
        damaged_ = true;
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

// Pixels as palette indices become colours here, so a palette change
// recolours every pixel of that index in the same frame.
bool WindowBackend::fit(SizedTexture& sized, PixelSize size, int access, SDL_ScaleMode scale_mode) {
    if (sized.texture != nullptr && sized.size == size) {
        return false;
    }
    if (sized.texture != nullptr) {
        SDL_DestroyTexture(sized.texture);
    }
    sized.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, size.width, size.height);
    SDL_SetTextureScaleMode(sized.texture, scale_mode);
    sized.size = size;
    return true;
}

// The pixels that differ from the last upload, as one rectangle; all of
// them after a new size or palette. Empty when nothing changed.
SDL_Rect WindowBackend::changed_area(const Screen& screen, bool fresh_texture) {
    const SDL_Rect whole{0, 0, screen.width, screen.height};
    if (fresh_texture || uploaded_pixels_.size() != screen.pixels.size() || uploaded_palette_ != screen.palette) {
        return whole;
    }
    int left = screen.width, right = -1, top = screen.height, bottom = -1;
    for (int y = 0; y < screen.height; ++y) {
        const auto at = static_cast<std::size_t>(y * screen.width);
        const auto* now = &screen.pixels[at];
        const auto* before = &uploaded_pixels_[at];
        if (std::equal(now, now + screen.width, before)) {
            continue;
        }
        top = std::min(top, y);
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
    if (bottom < 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

SDL_Rect WindowBackend::upload(const Screen& screen) {
    const bool fresh = fit(source_, PixelSize{screen.width, screen.height}, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest);
    const SDL_Rect area = changed_area(screen, fresh);
    if (area.w == 0) {
        return area;
    }
    std::array<Uint32, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = 0xFF000000u | rgb_of(screen.palette[i]);
    }
    void* locked = nullptr;
    int pitch = 0;
    if (source_.texture == nullptr || SDL_LockTexture(source_.texture, &area, &locked, &pitch) != 0) {
        uploaded_pixels_.clear();
        return SDL_Rect{0, 0, screen.width, screen.height};
    }
    for (int y = 0; y < area.h; ++y) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) + static_cast<std::ptrdiff_t>(y) * pitch);
        const std::uint8_t* pixels = &screen.pixels[static_cast<std::size_t>((area.y + y) * screen.width + area.x)];
        for (int x = 0; x < area.w; ++x) {
            line[x] = colours[pixels[x]];
        }
    }
    SDL_UnlockTexture(source_.texture);
    uploaded_pixels_ = screen.pixels;
    uploaded_palette_ = screen.palette;
    return area;
}

void WindowBackend::present(const Screen& screen) {
    const bool redraw_all = damaged_;
    damaged_ = false;
    last_present_ = now();
    const SDL_Rect changed = upload(screen);

    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    const PixelRect place = picture_rect(output_width, output_height);
    const PixelSize scaled = nearest_size(screen.width, screen.height, place.width, place.height);
    const bool fresh = fit(prescaled_, scaled, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear);
    // At whole multiples only the changed pixels need scaling again; the
    // scaled texture keeps the rest.
    const bool whole_multiples = scaled.width % screen.width == 0 && scaled.height % screen.height == 0;
    const bool partial = !fresh && !redraw_all && whole_multiples;
    if (!partial || changed.w > 0) {
        SDL_SetRenderTarget(renderer_, prescaled_.texture);
        if (partial) {
            const int kx = scaled.width / screen.width;
            const int ky = scaled.height / screen.height;
            const SDL_Rect target{changed.x * kx, changed.y * ky, changed.w * kx, changed.h * ky};
            SDL_RenderCopy(renderer_, source_.texture, &changed, &target);
        } else {
            SDL_RenderCopy(renderer_, source_.texture, nullptr, nullptr);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
    }

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // One to one on an axis already at the picture's length, so no blending there.
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer_, prescaled_.texture, nullptr, &target);
    SDL_RenderPresent(renderer_);
    ++presented_;
}
