#include "frontends/web/page_backend.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "console/clock_reading.h"
#include "frontends/rgb.h"
#include "players/song_file.h"
#include "players/themes.h"
#include "sbmidi/midi_song.h"

// The page's side of each call is in page/ombrak-page.js.

// Resolves when a key arrives or the time (milliseconds; negative: none) is up.
EM_ASYNC_JS(void, page_wait, (double milliseconds, int for_key), {
    await Module.ombrakPage.wait(milliseconds, for_key);
});

// The next key press as "key", "code" and modifier bits; -1 when none waits.
EM_JS(int, page_take_key, (char* key, int key_size, char* code, int code_size), {
    const press = Module.ombrakPage.takeKey();
    if (!press) return -1;
    stringToUTF8(press.key, key, key_size);
    stringToUTF8(press.code, code, code_size);
    return (press.ctrl ? 1 : 0) | (press.alt ? 2 : 0) | (press.meta ? 4 : 0);
});

EM_JS(void, page_show, (const std::uint32_t* rgba, int width, int height), {
    Module.ombrakPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(double, page_time_of_day, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
});

EM_JS(void, page_play_song, (const char* name, const std::uint8_t* bytes, int length), {
    Module.ombrakPage.playSong(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});

// Resolves once the player's files are in the browser's storage.
EM_ASYNC_JS(void, page_store_player_files, (), { await Module.ombrakPage.storePlayerFiles(); });

EM_JS(void, page_game_ended, (), { Module.ombrakPage.ended(); });

// The keys a question takes, as bytes of the console's codes, or a typed line.
EM_JS(void, page_answers, (const char* keys, int length, int line), {
    Module.ombrakPage.answers(Array.from(HEAPU8.subarray(keys, keys + length)), !!line);
});

namespace {

// Only for checking a song as the driver does; the synthesizer keeps its own rate.
constexpr int driver_rate = 44100;

// "tune1" ... "tune7": the theme a player program plays.
std::optional<int> theme_of_program(std::string_view program) {
    if (program.size() == 5 && program.starts_with("tune") && program[4] >= '1' &&
        program[4] < '1' + players::theme_count) {
        return program[4] - '0';
    }
    return std::nullopt;
}

}  // namespace

PageBackend::PageBackend(std::optional<double> start_clock)
    : start_of_day_(start_clock), started_(emscripten_get_now() / 1000.0) {}

double PageBackend::now() { return emscripten_get_now() / 1000.0 - started_; }

double PageBackend::time_of_day() {
    if (start_of_day_) {
        return std::fmod(*start_of_day_ + now(), 86400.0);
    }
    return page_time_of_day();
}

InputEvent PageBackend::wait(const Screen& screen, double deadline, WaitFor reason) {
    for (;;) {
        if (shown_version_ != screen.version) {
            present(screen);
        }
        take_page_keys();
        if (!events_.empty()) {
            InputEvent event = std::move(events_.front());
            events_.pop_front();
            return event;
        }
        const double start = now();
        if (start >= deadline) {
            return {};
        }
        page_wait(std::isfinite(deadline) ? (deadline - start) * 1000.0 : -1.0, reason == WaitFor::key ? 1 : 0);
    }
}

std::vector<InputEvent> PageBackend::take_held_input() {
    take_page_keys();
    std::vector<InputEvent> held(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
    return held;
}

void PageBackend::take_page_keys() {
    std::array<char, 64> key{};
    std::array<char, 64> code{};
    int modifiers = 0;
    while ((modifiers = page_take_key(key.data(), key.size(), code.data(), code.size())) >= 0) {
        const PageKey press{key.data(), code.data(), (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0};
        if (auto event = keys_.translate(press)) {
            events_.push_back(std::move(*event));
        }
    }
}

// Palette indices become colours here, as in the window, so a palette change
// recolours every pixel of that index in the same frame.
void PageBackend::present(const Screen& screen) {
    shown_version_ = screen.version;
    // Text printed again as it stood (a label the map's wait repeats) needs no frame.
    if (screen.pixels == shown_pixels_ && screen.palette == shown_palette_) {
        return;
    }
    shown_pixels_ = screen.pixels;
    shown_palette_ = screen.palette;
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Bytes red, green, blue, alpha in memory, as the canvas takes them.
        const std::uint32_t rgb = rgb_of(screen.palette[i]);
        colours[i] = 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
    }
    rgba_.resize(screen.pixels.size());
    for (std::size_t i = 0; i < rgba_.size(); ++i) {
        rgba_[i] = colours[screen.pixels[i]];
    }
    page_show(rgba_.data(), screen.width, screen.height);
}

void PageBackend::finish(const Screen& screen) {
    if (shown_version_ != screen.version) {
        present(screen);
    }
    page_game_ended();
}

// The page has no programs to start: the theme players' choice runs here and
// the song goes to the page's synthesizer, which is the music driver; the
// packager's extras are not part of the page.
bool PageBackend::run_in_process(std::string_view program) {
    if (const auto theme = theme_of_program(program)) {
        const std::string_view song_name = players::theme_song(*theme, clock_reading(time_of_day()));
        std::vector<std::uint8_t> song = players::load_song(song_name);
        // A song the driver would refuse falls silent here too.
        if (!sbmidi::parse_song(song, driver_rate)) {
            song.clear();
        }
        const std::string name(song_name);
        page_play_song(name.c_str(), song.data(), static_cast<int>(song.size()));
    }
    return true;
}

void PageBackend::answers_changed(const Answers& answers) {
    page_answers(answers.keys.data(), static_cast<int>(answers.keys.size()), answers.line ? 1 : 0);
}

void PageBackend::player_file_written(std::string_view) { page_store_player_files(); }
