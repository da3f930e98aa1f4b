// ombrak: the game. Plays in a window or the terminal, or headless from a
// key script for tests and replays.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "console/console.h"
#include "console/fatal_error.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/play_backend.h"
#include "frontends/run_game.h"

namespace {

constexpr int exit_usage = 2;

struct Options {
    std::optional<std::string> headless_keys;
    std::optional<std::string> data_folder;
    std::optional<std::string> screens_file;
    std::optional<double> clock;
    BackendChoice choice = BackendChoice::automatic;
};

void usage() {
    std::fputs("usage: ombrak [--window | --terminal] [--data DIR] [--clock SECONDS]\n"
               "       ombrak --headless KEYS [--screens FILE] [--data DIR] [--clock SECONDS]\n",
               stderr);
}

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--headless" && has_value) {
            options.headless_keys = argv[++i];
        } else if (arg == "--data" && has_value) {
            options.data_folder = argv[++i];
        } else if (arg == "--screens" && has_value) {
            options.screens_file = argv[++i];
        } else if (arg == "--clock" && has_value) {
            char* end = nullptr;
            options.clock = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(*options.clock >= 0 && *options.clock < 86400)) {
                std::fputs("ombrak: --clock takes seconds after midnight, 0 to 86399\n", stderr);
                return std::nullopt;
            }
        } else if (arg == "--window") {
            options.choice = BackendChoice::window;
        } else if (arg == "--terminal") {
            options.choice = BackendChoice::terminal;
        } else {
            usage();
            return std::nullopt;
        }
    }
    if (options.screens_file && !options.headless_keys) {
        std::fputs("ombrak: --screens goes with --headless\n", stderr);
        return std::nullopt;
    }
    return options;
}

std::filesystem::path program_folder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

std::optional<std::string> read_key_file(const std::string& name) {
    std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    if (file != stdin) {
        std::fclose(file);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse_options(argc, argv);
    if (!options) {
        return exit_usage;
    }
    const auto programs = program_folder();
    Folders folders{options->data_folder ? std::filesystem::path(*options->data_folder)
                                         : programs / ".." / "share" / "ombrak",
                    std::filesystem::current_path(), programs};
    if (!std::filesystem::is_directory(folders.world)) {
        std::fprintf(stderr, "ombrak: no world folder at %s\n", folders.world.c_str());
        return exit_usage;
    }

    if (options->headless_keys) {
        const auto text = read_key_file(*options->headless_keys);
        if (!text) {
            std::fprintf(stderr, "ombrak: cannot read keys from %s: %s\n", options->headless_keys->c_str(),
                         std::strerror(errno));
            return exit_usage;
        }
        KeyScript script = parse_key_script(*text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "ombrak: %s: %s\n", options->headless_keys->c_str(), script.error.c_str());
            return exit_usage;
        }
        std::FILE* trace = nullptr;
        if (options->screens_file) {
            trace = std::fopen(options->screens_file->c_str(), "ab");
            if (trace == nullptr) {
                std::fprintf(stderr, "ombrak: cannot write %s: %s\n", options->screens_file->c_str(),
                             std::strerror(errno));
                return exit_usage;
            }
        }
        HeadlessBackend backend(std::move(script), options->clock.value_or(43200), stdout, trace);
        const int status = run_game(backend, folders);
        if (trace != nullptr) {
            std::fclose(trace);
        }
        return status;
    }

    std::string why_not;
    auto backend = open_play_backend(options->choice, options->clock, why_not);
    if (!backend) {
        std::fprintf(stderr, "ombrak: %s\n", why_not.c_str());
        return exit_usage;
    }
    return run_game(*backend, folders);
}
