// A picture scene shown by a real backend, for the live tests:
//   picture_scene --window | --terminal
// The whole picture screen in palette colour 1 (orange), a box in colour 40,
// an 8×8 checked picture of colours 4 and 15, and a line of text on row 21.
// The first key recolours palette entry 40 to green; the second ends it.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/console.h"
#include "console/fatal_error.h"
#include "frontends/play_backend.h"

namespace {

std::array<std::int16_t, 34> checked_picture() {
    std::array<std::int16_t, 34> words{};
    words[0] = 8 * 8;
    words[1] = 8;
    for (int i = 0; i < 32; ++i) {
        const int row = i * 2 / 8;
        const int left = row % 2 == 0 ? 4 : 15;
        const int right = row % 2 == 0 ? 15 : 4;
        words[static_cast<std::size_t>(2 + i)] = static_cast<std::int16_t>(left | (right << 8));
    }
    return words;
}

void wait_for_key(Console& console) {
    console.pause(0);
    console.poll_key();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view way = argc > 1 ? argv[1] : "";
    const BackendChoice choice = way == "--terminal" ? BackendChoice::terminal : BackendChoice::window;
    std::string why_not;
    auto backend = open_play_backend(choice, std::nullopt, why_not);
    if (!backend) {
        std::fprintf(stderr, "picture_scene: %s\n", why_not.c_str());
        return 2;
    }
    Console console(*backend, Folders{});
    try {
        console.set_screen_mode(ScreenMode::PictureMode);
        console.set_palette(1, 63, 32, 0);
        console.draw_box(0, 0, 319, 199, 1, true);
        console.draw_box(40, 40, 119, 79, 40, true);
        const auto picture = checked_picture();
        console.put_picture(200, 40, picture);
        console.locate(21, 1);
        console.set_colour(15);
        console.print_text("Keep the dream alive!");
        wait_for_key(console);
        console.set_palette(40, 0, 63, 0);
        wait_for_key(console);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return 0;
}
