// screen_rgba KEYS WORLD SAVES CLOCK OUT: plays the key script (or replays the
// recording, at its own clock) headless and writes the last screen as the
// page shows it: "WIDTH HEIGHT\n" and RGBA bytes.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "frontends/headless/headless_backend.h"
#include "frontends/headless/key_script.h"
#include "frontends/recording/recorded_input.h"
#include "frontends/recording/replay_backend.h"
#include "frontends/rgb.h"
#include "frontends/run_game.h"

int main(int argc, char** argv) {
    // All five arguments are required even for a recording, which never reads CLOCK.
    if (argc != 6) {
        std::fputs("usage: screen_rgba KEYS WORLD SAVES CLOCK OUT\n", stderr);
        return 2;
    }
    std::ifstream key_file(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(key_file), std::istreambuf_iterator<char>()};
    // The world's folder is given twice, the second time in the place of the programs folder.
    const Folders folders{argv[2], argv[3], argv[2]};
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    Screen screen;
    if (looks_like_recording(text)) {
        Recording recording = parse_recording(text);
        if (!recording.error.empty()) {
            std::fprintf(stderr, "screen_rgba: bad recording %s %s\n", argv[1], recording.error.c_str());
            return 2;
        }
        // The error has to be read before this move, which gives the recording away.
        RecordedInput input(std::move(recording));
        ReplayBackend backend(input, nowhere, nullptr);
        run_game(backend, folders, &screen);
    } else {
        KeyScript script = parse_key_script(text);
        // The iterators read past the stream's own state, so a false key_file here means that the
        // file did not open.
        if (!key_file || !script.error.empty()) {
            std::fprintf(stderr, "screen_rgba: bad key script %s %s\n", argv[1], script.error.c_str());
            return 2;
        }
        HeadlessBackend backend(std::move(script), std::stod(argv[4]), nowhere, nullptr);
        run_game(backend, folders, &screen);
    }
    std::fclose(nowhere);

    std::ofstream out(argv[5], std::ios::binary);
    out << screen.width << ' ' << screen.height << '\n';
    for (std::uint8_t index : screen.pixels) {
        // The colour holds red, green and blue from the high byte down, and each cast keeps the
        // low eight bits: 0x55FFAA is written as 55 FF AA, then 255 for opaque.
        const std::uint32_t rgb = rgb_of(screen.palette[index]);
        const char rgba[4] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb),
                              static_cast<char>(255)};
        out.write(rgba, 4);
    }
    // A file that did not open leaves the stream failed through every write, and the exit status
    // is 1; bad input gives 2.
    return out ? 0 : 1;
}
