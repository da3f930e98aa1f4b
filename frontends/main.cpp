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
#include <utility>
#include <vector>
#include <pwd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/files.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/play_backend.h"
#include "frontends/recording/recorded_play.h"
#include "frontends/recording/recording_files.h"
#include "frontends/recording/watching_folder.h"
#include "frontends/run_game.h"
#include "frontends/saves_folder.h"

namespace {

// Returned for a bad command line and also when something needed for play cannot be opened or
// read, such as the key file, the world folder or a backend. It differs from exit_keys_ran_out,
// which is 3.
constexpr int exit_usage = 2;

// The command line as parsed. An empty optional means the option was not given, which lets later
// code choose a default that depends on the kind of play.
struct Options {
    std::optional<std::string> headless_keys;
    std::optional<std::string> data_folder;
    std::optional<std::string> saves_folder;
    std::optional<std::string> screens_file;
    // Seconds after midnight, from 0 to below 86400. Without it a key script starts at 43200, and
    // live play hands the empty value to the backend.
    std::optional<double> clock;
    BackendChoice choice = BackendChoice::automatic;
    GraphicsChoice terminal_graphics = GraphicsChoice::automatic;
    bool music = true;
    bool full_screen = false;
    bool help = false;
    bool version = false;
    // Recordings of live play.
    std::optional<std::string> record_file;
    std::optional<std::string> replay_file;
    // Cleared by --no-record, which does not affect a file named with --record.
    bool keep_last_game = true;
};

// Goes to standard error after a command line that cannot be read, and to standard output for
// --help.
constexpr const char* usage_text =
    "usage: ombrak [--window | --terminal] [--fullscreen] [--no-music] [--saves DIR] [--data DIR]\n"
    "              [--clock SECONDS] [--record FILE] [--no-record] [--screens FILE]\n"
    "              [--terminal-graphics auto|kitty|sixel|symbols]\n"
    "       ombrak [--window | --terminal] --replay RECORDING\n"
    "       ombrak --headless KEYS [--screens FILE] [--saves DIR] [--data DIR] [--clock SECONDS]\n"
    "       ombrak --help | --version\n";

constexpr const char* options_text =
    "\n"
    "  --window          play in a window (the default when a display is there)\n"
    "  --terminal        play in this terminal (80x25 or larger, UTF-8)\n"
    "  --fullscreen      start the window full screen (Alt+Enter switches)\n"
    "  --terminal-graphics auto|kitty|sixel|symbols\n"
    "                    how the terminal draws pictures: auto (the default) asks the\n"
    "                    terminal and uses kitty graphics or sixels where it has them,\n"
    "                    else block characters (symbols)\n"
    "  --no-music        play without starting the music driver or the theme players\n"
    "  --saves DIR       keep saved games and win records in DIR (default:\n"
    "                    $XDG_DATA_HOME/ombrak or ~/.local/share/ombrak; headless play\n"
    "                    uses the current folder)\n"
    "  --data DIR        play the world in DIR instead of the installed one\n"
    "  --clock SECONDS   start the time of day at SECONDS after midnight\n"
    "  --headless KEYS   play without a screen, keys from the file KEYS (- for standard\n"
    "                    input), and print the last screen\n"
    "  --screens FILE    add the screen at every pause to FILE (headless or live play)\n"
    "  --record FILE     keep a recording of the game in FILE (--headless replays it)\n"
    "  --no-record       keep no last-game.keys in the saves folder\n"
    "  --replay FILE     watch a recording: Space pauses, + and - change the speed,\n"
    "                    Escape ends it\n"
    "  --help            show this help\n"
    "  --version         show the program's name and version\n";

// Reads the arguments from left to right, a repeated option replacing its earlier value. Each
// refusal prints its own message before nothing is returned, so the caller only has to exit.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage message.
        const bool has_value = i + 1 < argc;
        if (arg == "--headless" && has_value) {
            // The increment steps over the value, so it is not read as an option itself: in
            // "--saves --window" the folder is named "--window".
            options.headless_keys = argv[++i];
        } else if (arg == "--data" && has_value) {
            options.data_folder = argv[++i];
        } else if (arg == "--saves" && has_value) {
            options.saves_folder = argv[++i];
        } else if (arg == "--screens" && has_value) {
            options.screens_file = argv[++i];
        } else if (arg == "--clock" && has_value) {
            const char* text = argv[++i];
            char* end = nullptr;
            options.clock = std::strtod(text, &end);
            // The range is written as a negated test so that NaN, for which both comparisons are
            // false, is refused too. 86399.5 is accepted, 86400 is not.
            if (end == text || *end != '\0' || !(*options.clock >= 0 && *options.clock < 86400)) {
                std::fputs("ombrak: --clock takes seconds after midnight, 0 to 86399\n", stderr);
                return std::nullopt;
            }
        } else if (arg == "--terminal-graphics" && has_value) {
            const std::string_view way = argv[++i];
            if (way == "auto") {
                options.terminal_graphics = GraphicsChoice::automatic;
            } else if (way == "kitty") {
                options.terminal_graphics = GraphicsChoice::kitty;
            } else if (way == "sixel") {
                options.terminal_graphics = GraphicsChoice::sixel;
            } else if (way == "symbols") {
                options.terminal_graphics = GraphicsChoice::symbols;
            } else {
                std::fputs("ombrak: --terminal-graphics takes auto, kitty, sixel or symbols\n", stderr);
                return std::nullopt;
            }
        } else if (arg == "--window") {
            options.choice = BackendChoice::window;
        } else if (arg == "--terminal") {
            options.choice = BackendChoice::terminal;
        } else if (arg == "--fullscreen") {
            options.full_screen = true;
        } else if (arg == "--no-music") {
            options.music = false;
        } else if (arg == "--record" && has_value) {
            options.record_file = argv[++i];
        } else if (arg == "--replay" && has_value) {
            options.replay_file = argv[++i];
        } else if (arg == "--no-record") {
            options.keep_last_game = false;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            std::fputs(usage_text, stderr);
            return std::nullopt;
        }
    }
    // Combinations are checked after the loop, so the order of the options does not matter.
    if (options.screens_file && options.replay_file) {
        std::fputs("ombrak: --screens goes with --headless or live play\n", stderr);
        return std::nullopt;
    }
    if ((options.record_file || options.replay_file) && options.headless_keys) {
        std::fputs("ombrak: --record and --replay are for live play; --headless replays a recording itself\n", stderr);
        return std::nullopt;
    }
    if (options.record_file && options.replay_file) {
        std::fputs("ombrak: --record and --replay go one at a time\n", stderr);
        return std::nullopt;
    }
    return options;
}

// The link leads to the running executable itself, so its folder is found whatever the current
// folder is or however the game was started. The current folder serves only when the link cannot
// be read.
std::filesystem::path program_folder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// Installed, the helpers have a folder of their own; in the build tree they
// stand beside the game.
std::filesystem::path helper_folder(const std::filesystem::path& programs) {
    const auto installed = programs / OMBRAK_HELPERS_FROM_BIN;
    std::error_code error;
    // With the error code passed, a path that is missing or cannot be examined counts as no folder
    // instead of throwing, and the helpers are then looked for beside the game.
    return std::filesystem::is_directory(installed, error) ? installed : programs;
}

// An unset or empty HOME falls back to the user database, and the result may still be null. The
// text belongs to the environment or the C library: it must not be freed, and later calls there
// may change it.
const char* home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr ? user->pw_dir : nullptr;
}

// The player folder and, when it cannot take files, why. Headless play keeps
// the current folder unless told otherwise, for tests and replays.
std::pair<std::filesystem::path, std::string> saves_folder(const Options& options) {
    if (!options.saves_folder && options.headless_keys) {
        // The empty reason marks the folder as usable. It is taken as it stands, with no call to
        // prepare_saves_folder.
        return {std::filesystem::current_path(), ""};
    }
    std::optional<std::filesystem::path> folder;
    if (options.saves_folder) {
        // A relative folder is tied to the current folder at start, so the path keeps its meaning
        // if the current folder changes.
        folder = std::filesystem::absolute(*options.saves_folder);
    } else {
        folder = default_saves_folder(std::getenv("XDG_DATA_HOME"), home_folder());
    }
    if (!folder) {
        // The reason given here does not stop the game: main prints it as a warning and live play
        // then leaves out last-game.keys.
        return {std::filesystem::current_path(), "no home folder is known"};
    }
    return {*folder, prepare_saves_folder(*folder)};
}

// The key script, or nothing with the reason. Only a regular file or
// standard input, and no more than a data file may hold: a device or a
// folder would be read for ever or as nothing.
std::optional<std::string> read_key_file(const std::string& name, std::string& why_not) {
    const bool from_input = name == "-";
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer, and O_NOCTTY
    // keeps a terminal device from becoming the controlling terminal. Both matter because the type
    // of the file is known only after it is open.
    const int fd = from_input ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why_not = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    // The check is made on the open descriptor, so it covers the very file that is read below.
    // Standard input is exempt, as it may well be a pipe or a terminal.
    if (!from_input && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        why_not = "not a regular file";
    } else if (!from_input && static_cast<std::uintmax_t>(info.st_size) > largest_data_file) {
        why_not = "larger than 16 MiB";
    } else {
        // Makes an empty file come back as an empty text, which is different from nothing, the
        // sign of a failure.
        text.emplace();
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                why_not = std::strerror(errno);
                text.reset();
                break;
            }
            if (got == 0) {
                break;
            }
            text->append(chunk, static_cast<std::size_t>(got));
            // Checked again while reading, because standard input has not been measured and a file
            // may grow after fstat. At most one chunk beyond the limit is held before the text is
            // dropped.
            if (text->size() > largest_data_file) {
                why_not = "larger than 16 MiB";
                text.reset();
                break;
            }
        }
    }
    // Standard input was not opened here and stays open. A read error is already stored as text,
    // so close may change errno.
    if (!from_input) {
        ::close(fd);
    }
    return text;
}

// Plays a plain key script. A script with a mistake is refused as a whole before the game starts,
// though the parser may have read some keys by then.
int play_key_script(const Options& options, const std::string& text, const Folders& folders, std::FILE* trace) {
    KeyScript script = parse_key_script(text);
    if (!script.error.empty()) {
        std::fprintf(stderr, "ombrak: %s: %s\n", options.headless_keys->c_str(), script.error.c_str());
        return exit_usage;
    }
    // 43200 is noon, a fixed start, so that two runs of one script begin at the same time of day.
    HeadlessBackend backend(std::move(script), options.clock.value_or(43200), stdout, trace);
    return run_game(backend, folders);
}

// A recording keeps its own clock.
int replay_recording(const Options& options, const std::string& text, const Folders& folders, std::FILE* trace) {
    // Refused with a message and not ignored, since another start time would contradict the one in
    // the recording.
    if (options.clock) {
        std::fputs("ombrak: a recording starts at its own clock; leave out --clock\n", stderr);
        return exit_usage;
    }
    return replay_headless(*options.headless_keys, text, folders, trace);
}

// Where live play is recorded unless told not to be: --record FILE and
// last-game.keys. Opened before the backend takes the terminal, so that a
// refusal can be read.
std::optional<RecordingFiles> live_recording_files(const Options& options, const Folders& folders) {
    std::vector<int> files;
    if (options.record_file) {
        std::string why_not;
        const auto fd = open_recording_file(*options.record_file, why_not);
        if (!fd) {
            std::fprintf(stderr, "ombrak: cannot record to %s: %s\n", options.record_file->c_str(), why_not.c_str());
            return std::nullopt;
        }
        files.push_back(*fd);
    }
    // A folder already found unable to take files is not tried again.
    if (options.keep_last_game && folders.player_unwritable.empty()) {
        if (const auto fd = open_last_game_recording(folders.player)) {
            files.push_back(*fd);
        }
    }
    return RecordingFiles(std::move(files));
}

// The --headless option takes both kinds of file, and the content, not the file name, decides
// which player gets it.
int play_headless(const Options& options, const Folders& folders, std::FILE* trace) {
    std::string why_not;
    const auto text = read_key_file(*options.headless_keys, why_not);
    if (!text) {
        std::fprintf(stderr, "ombrak: cannot read keys from %s: %s\n", options.headless_keys->c_str(), why_not.c_str());
        return exit_usage;
    }
    return looks_like_recording(*text) ? replay_recording(options, *text, folders, trace)
                                       : play_key_script(options, *text, folders, trace);
}

int play_live(const Options& options, const Folders& folders, std::FILE* trace) {
    auto recording = live_recording_files(options, folders);
    if (!recording) {
        return exit_usage;
    }
    std::string why_not;
    // The reason for a failure arrives in why_not and is printed only when no backend came back.
    auto backend = open_play_backend(options.choice, options.clock, why_not, options.full_screen,
                                     options.terminal_graphics);
    if (!backend) {
        std::fprintf(stderr, "ombrak: %s\n", why_not.c_str());
        return exit_usage;
    }
    // Pause screens are written by the recording backend, even with no file to record to.
    if (recording->empty() && trace == nullptr) {
        // With nothing to write, the game runs on the backend directly. This takes no --screens
        // and no open recording, for instance after --no-record without --record.
        return run_game(*backend, folders);
    }
    return play_recorded(*backend, folders, std::move(*recording), trace);
}

// --replay: the recording is checked before the backend takes the screen,
// so that a refusal can be read.
int watch(const Options& options, const Folders& folders) {
    const std::string& name = *options.replay_file;
    std::string why_not;
    const auto text = read_key_file(name, why_not);
    if (!text) {
        std::fprintf(stderr, "ombrak: cannot read %s: %s\n", name.c_str(), why_not.c_str());
        return exit_usage;
    }
    // A plain key script is turned away here, as only a recording can be watched.
    if (!looks_like_recording(*text)) {
        std::fprintf(stderr, "ombrak: %s: not a recording (a key file plays with --headless)\n", name.c_str());
        return exit_usage;
    }
    auto recording = checked_recording(name, *text, folders.world);
    if (!recording) {
        return exit_usage;
    }
    // Gives the watched game a folder other than the player's own for its files. An empty path
    // means that none could be made. The object is declared before the backend and lives until
    // this function returns, so it outlasts the whole replay.
    const WatchingFolder copies(folders.player, why_not);
    if (copies.path().empty()) {
        std::fprintf(stderr, "ombrak: no folder for the watched game's files: %s\n", why_not.c_str());
        return exit_usage;
    }
    // Only the player folder changes in this copy; the world, the helpers and the music setting
    // stay as chosen. The reason for an unwritable folder is cleared because it described the
    // folder just replaced.
    Folders watching = folders;
    watching.player = copies.path();
    watching.player_unwritable.clear();
    // No start time is handed over, as a recording has its own.
    auto backend = open_play_backend(options.choice, std::nullopt, why_not, options.full_screen,
                                     options.terminal_graphics);
    if (!backend) {
        std::fprintf(stderr, "ombrak: %s\n", why_not.c_str());
        return exit_usage;
    }
    std::string trouble;
    const int status = watch_recording(std::move(*recording), *backend, watching, trouble);
    backend.reset();  // the terminal given back before the message
    // Trouble during the replay is only reported; the exit status is still the one watch_recording
    // returned.
    if (!trouble.empty()) {
        std::fprintf(stderr, "ombrak: %s: %s\n", name.c_str(), trouble.c_str());
    }
    return status;
}

}  // namespace

// Settles everything that can be refused with a message, from options and folders to the trace
// file, before one of the three ways to play is chosen.
int main(int argc, char** argv) {
    const auto options = parse_options(argc, argv);
    if (!options) {
        return exit_usage;
    }
    // Reached only when the whole command line was accepted, so --help beside an unknown option
    // still gives the usage error. With both --help and --version, help wins.
    if (options->help) {
        std::fputs(usage_text, stdout);
        std::fputs(options_text, stdout);
        return 0;
    }
    if (options->version) {
        std::puts("ombrak " OMBRAK_VERSION);
        return 0;
    }
    const auto programs = program_folder();
    auto [saves, unwritable] = saves_folder(*options);
    // The values are matched to the members by position: world, player folder, helpers, the reason
    // the player folder cannot be written, and music. The two strings moved from must not be used
    // after this.
    Folders folders{options->data_folder ? std::filesystem::path(*options->data_folder)
                                         : programs / OMBRAK_WORLD_FROM_BIN,
                    std::move(saves), helper_folder(programs), std::move(unwritable), options->music};
    if (!std::filesystem::is_directory(folders.world)) {
        std::fprintf(stderr, "ombrak: no world folder at %s\n", folders.world.c_str());
        return exit_usage;
    }
    // Only a warning, unlike a missing world folder: the game can be played without saving.
    if (!folders.player_unwritable.empty()) {
        std::fprintf(stderr, "ombrak: saved games cannot be kept in %s (%s); the game goes on without saving\n",
                     folders.player.c_str(), folders.player_unwritable.c_str());
    }

    std::FILE* trace = nullptr;
    if (options->screens_file) {
        // Opened for appending, so screens from earlier runs are kept. A file that cannot be
        // opened stops the program before play begins.
        trace = std::fopen(options->screens_file->c_str(), "ab");
        if (trace == nullptr) {
            std::fprintf(stderr, "ombrak: cannot write %s: %s\n", options->screens_file->c_str(), std::strerror(errno));
            return exit_usage;
        }
    }
    // The trace is null on this path, since parse_options refuses --screens together with
    // --replay, so there is no file to close.
    if (options->replay_file) {
        return watch(*options, folders);
    }
    const int status = options->headless_keys ? play_headless(*options, folders, trace) : play_live(*options, folders, trace);
    if (trace != nullptr) {
        std::fclose(trace);
    }
    return status;
}
