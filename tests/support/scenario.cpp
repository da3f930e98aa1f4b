/*
 * Runs the game in process on scripted keys, either to collect what it printed or to hand back its
 * state. Both entries parse the script first and throw on a bad one, then use the one world folder
 * for all three of the game's folders. run_scenario leaves the loop to run_game and cuts the trace
 * into pauses and the output into rows. state_when_keys_run_out drives run_scene itself, so it
 * still holds the Game when the keys are gone.
 */
#include "tests/support/scenario.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "console/fatal_error.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"
#include "game/scene_loop.h"

namespace {

class ProgramRunningBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    bool runs_programs() const override { return true; }
};

// The buffer and size are only final once the stream is closed.
std::string read_memory_stream(std::FILE* stream, char*& buffer, std::size_t& size) {
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further newline end is npos, and substr cuts the oversized length to what is
        // left. "a\n\nb" gives "a", "" and "b"; a final newline adds no empty line.
        const auto end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::vector<std::string> split_pauses(const std::string& trace) {
    std::vector<std::string> pauses;
    std::string current;
    for (const auto& line : split_lines(trace)) {
        current += line + "\n";
        // The marker line closes its block, so a pause holds the lines printed before it. Lines
        // after the last marker are dropped.
        if (line.rfind("=== pause ", 0) == 0) {
            pauses.push_back(current);
            current.clear();
        }
    }
    return pauses;
}

}  // namespace

int ScenarioResult::colour_at(int row_number, int column) const { return screen.cell(row_number, column).colour; }

char ScenarioResult::code_at(int row_number, int column) const {
    return static_cast<char>(screen.cell(row_number, column).code);
}

ScenarioResult run_scenario(const std::string& keys, const std::filesystem::path& world, double clock) {
    KeyScript script = parse_key_script(keys);
    if (!script.error.empty()) {
        throw std::invalid_argument("bad key script: " + script.error);
    }
    char* out_buffer = nullptr;
    std::size_t out_size = 0;
    char* trace_buffer = nullptr;
    std::size_t trace_size = 0;
    std::FILE* out = open_memstream(&out_buffer, &out_size);
    std::FILE* trace = open_memstream(&trace_buffer, &trace_size);

    ScenarioResult result;
    {
        // The inner scope ends the backend's life before the streams it was given are closed and
        // their buffers read.
        HeadlessBackend backend(std::move(script), clock, out, trace);
        result.status = run_game(backend, Folders{world, world, world}, &result.screen);
    }
    result.screen_text = read_memory_stream(out, out_buffer, out_size);
    result.pauses = split_pauses(read_memory_stream(trace, trace_buffer, trace_size));
    result.rows = split_lines(result.screen_text);
    // Pads or cuts to 25, so row(1) to row(25) can be read even after short output.
    result.rows.resize(25);
    return result;
}

GameState state_when_keys_run_out(const std::string& keys, const std::filesystem::path& world, bool run_programs,
                                  double clock) {
    KeyScript script = parse_key_script(keys);
    if (!script.error.empty()) {
        throw std::invalid_argument("bad key script: " + script.error);
    }
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    auto backend = run_programs ? std::make_unique<ProgramRunningBackend>(std::move(script), clock, nowhere, nullptr)
                                : std::make_unique<HeadlessBackend>(std::move(script), clock, nowhere, nullptr);
    Console console(*backend, Folders{world, world, world});
    auto game = std::make_unique<Game>(Game{console, GameState{}});
    try {
        for (Next next = Next::start_program; next != Next::end_program;) {
            try {
                next = run_scene(next, *game);
            } catch (const FatalError& error) {
                // This call stands inside the outer try, so a ProgramExit thrown from it also ends
                // the loop with the state kept.
                console.fatal_error(error.message);
            }
        }
    } catch (const ProgramExit&) {
    }
    std::fclose(nowhere);
    return game->state;
}
