// Writes the keys a real backend delivers, for the live tests:
//   key_echo --window | --terminal OUTPUT COUNT
// Each key's bytes go to OUTPUT as hex on a line of their own (and on the
// screen); the program ends after COUNT keys.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/fatal_error.h"
#include "frontends/play_backend.h"

namespace {

std::string hex_of(std::string_view key) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char ch : key) {
        const auto byte = static_cast<unsigned char>(ch);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: key_echo --window|--terminal OUTPUT COUNT\n", stderr);
        return 2;
    }
    const BackendChoice choice = std::string_view(argv[1]) == "--terminal" ? BackendChoice::terminal
                                                                            : BackendChoice::window;
    std::string why_not;
    auto backend = open_play_backend(choice, std::nullopt, why_not);
    if (!backend) {
        std::fprintf(stderr, "key_echo: %s\n", why_not.c_str());
        return 2;
    }
    std::FILE* output = std::fopen(argv[2], "w");
    if (output == nullptr) {
        return 2;
    }
    Console console(*backend, Folders{});
    int status = 0;
    try {
        console.set_screen_mode(ScreenMode::MapMode);
        console.switch_numlock_on();
        console.print_text("Press keys");
        for (int count = std::atoi(argv[3]); count > 0;) {
            const std::string key = console.poll_key();
            if (key.empty()) {
                continue;
            }
            const std::string line = hex_of(key);
            std::fprintf(output, "%s\n", line.c_str());
            std::fflush(output);
            console.print_text(line);
            --count;
        }
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    std::fclose(output);
    return status;
}
