// Writes the key files of the playthroughs by playing the shipped world with
// a plan: walk to each place by the step rules (opening doors, bombing traps
// and parting water on the way), fight or run by the hit points left, heal at
// springs, answer the questions the plan asks for. Every key it presses goes
// into the file, one line per step of the plan, so a replay with
// `ombrak --headless` plays the same game.
// Usage: make_playthrough WORLD_FOLDER win OUT.keys
//        make_playthrough WORLD_FOLDER saved FIRST.keys SECOND.keys
// (the saved game's two runs of the program: up to the save and the quit,
// then from loading it to the win)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/keys.h"
#include "console/screen_text.h"
#include "game/scene_loop.h"
#include "tests/playthrough/walker.h"

namespace {

// One entry of the plan. The kinds that name a place use map, row and col, and the game must be on
// that map when their turn comes; Kind::keys uses only keys, and saving and loading need no more
// than the note. A walk is done on reaching its cell, a get once it has pressed its key there, and
// stairs, doors and teleports when the game's question is answered with yes.
struct Step {
    enum class Kind { walk, get, keys, stairs, door, teleport, heal, save_and_quit, load };
    Kind kind;
    std::string map;
    int row = 0;
    int col = 0;
    std::vector<std::string> keys;  // for Kind::keys, in the console's codes
    std::string note;
};

Step walk(const std::string& map, int row, int col, const std::string& note) {
    return {Step::Kind::walk, map, row, col, {}, note};
}
Step get(const std::string& map, int row, int col, const std::string& note) {
    return {Step::Kind::get, map, row, col, {}, note};
}
// Keys typed one character each, or one named key.
std::vector<std::string> typed(const std::string& text) {
    // typed("b10\rq") gives five keys, the carriage return being one of them.
    std::vector<std::string> keys;
    for (char ch : text) {
        keys.emplace_back(1, ch);
    }
    return keys;
}
Step press(const std::vector<std::string>& keys, const std::string& note) {
    return {Step::Kind::keys, {}, 0, 0, keys, note};
}
Step stairs(const std::string& map, int row, int col, const std::string& note) {
    return {Step::Kind::stairs, map, row, col, {}, note};
}
Step door(const std::string& map, int row, int col, const std::string& note) {
    return {Step::Kind::door, map, row, col, {}, note};
}
Step teleport(const std::string& map, int row, int col, const std::string& note) {
    return {Step::Kind::teleport, map, row, col, {}, note};
}

// Thrown out of Player::wait() through the running scenes up to main(), which gives up the attempt
// and goes on to the next.
struct Failed {
    std::string why;
};
struct Finished {};

// Plays the game from the backend's side: the game asks wait() for a key, and decide() picks one
// from the screen's text, the game state and the current step. Before the first key is asked for,
// game must point at the running game and lines must hold at least one entry, since keys are
// appended to the last one.
class Player : public Backend {
public:
    // The wait is kept twice: first_wait_ drops to 0 once spent, and wait_of_attempt_ brings it
    // back for a second run.
    Player(std::vector<Step> plan, std::string name, double first_wait)
        : plan_(std::move(plan)), name_(std::move(name)), first_wait_(first_wait), wait_of_attempt_(first_wait) {}

    Game* game = nullptr;
    std::filesystem::path won_file;
    std::vector<std::string> lines;  // the key file, a line a step
    bool won = false;

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        if (reason == WaitFor::time) {
            if (std::isfinite(deadline)) {
                // Waiting for time takes no real time: the clock jumps to the deadline, and max
                // keeps it from going back. Nothing goes into the key file.
                clock_ = std::max(clock_, deadline);
            }
            return {};
        }
        // Spent before the first key of a run, in the file and on the clock alike, so that a
        // replay sees the same times. Attempt 3 writes {wait 3} and moves the clock by 3; attempt
        // 0 writes nothing.
        if (first_wait_ > 0) {
            line("{wait " + std::to_string(static_cast<int>(first_wait_)) + "}");
            clock_ += first_wait_;
            first_wait_ = 0;
        }
        if (++keys_ > 200000) {
            throw Failed{"too many keys at step " + std::to_string(step_)};
        }
        // decide() comes before the append because it may start a new line. The key that completes
        // a step therefore stands on the next step's line, as the "g" of a get does.
        const std::string key = decide(screen);
        lines.back() += key_text(key);
        return {InputEvent::Kind::key, key};
    }
    double now() override { return clock_; }
    // Seconds since midnight, so a run starts at noon with the clock at 43200.
    double time_of_day() override { return std::fmod(clock_, 86400.0); }
    bool runs_programs() const override { return false; }
    // A new run of the program: the clock starts again, and so does the wait
    // that moves the rolls of this attempt.
    void restart_clock() {
        clock_ = 43200;
        first_wait_ = wait_of_attempt_;
    }

private:
    void line(const std::string& text) {
        // An empty last line is filled instead of being left behind.
        if (lines.empty() || !lines.back().empty()) {
            lines.push_back(text);
        } else {
            lines.back() = text;
        }
    }
    void next_step() {
        ++step_;
        lines.emplace_back();
        // Both counters measure one step only, so they start again with each.
        stuck_ = 0;
        waited_ = 0;
        if (step_ < plan_.size()) {
            std::cerr << "  step " << step_ << ": " << plan_[step_].note << "\n";
        }
    }

    // The order of the tests matters: keys already promised, then prompts that can interrupt any
    // step, then questions about the cell, and only then the plan. A step that yields no key
    // itself moves the plan on and calls this again for the same screen.
    std::string decide(const Screen& screen) {
        const std::string text = screen_as_text(screen);
        const GameState& g = game->state;
        // The rest of an action or a typed answer goes out before the screen is read, so nothing
        // comes between its keys.
        if (!pending_.empty()) {
            std::string key = pending_.front();
            pending_.erase(pending_.begin());
            return key;
        }
        if (text.find("F)ight") != std::string::npos && text.find("HP:") != std::string::npos) {
            // Fight while it can be survived, else run and heal.
            return g.hits > 24 ? "f" : "r";
        }
        if (text.find("Play again? (y/n):") != std::string::npos) {
            // The file in the player's folder decides, not the prompt, which also follows a lost
            // game. main() empties that folder before each attempt, so an earlier win cannot
            // count.
            won = std::filesystem::exists(won_file);
            if (!won) {
                throw Failed{"the game ended at step " + std::to_string(step_) + ":\n" + text};
            }
            return "n";
        }
        if (text.find("-Press a letter to continue-") != std::string::npos) {
            return " ";
        }
        // Answered once in each run. When the plan stands at a load step the answer is yes and the
        // step is done; either way the name and a return follow from pending_.
        if (text.find("Are you playing a saved game <y/n>:") != std::string::npos && !asked_start_) {
            asked_start_ = true;
            const bool load = step_ < plan_.size() && plan_[step_].kind == Step::Kind::load;
            pending_ = typed(name_ + "\r");
            if (load) {
                next_step();
            }
            return load ? "y" : "n";
        }
        if (step_ >= plan_.size()) {
            throw Failed{"the plan ran out:\n" + text};
        }
        const Step& step = plan_[step_];
        const bool stairs_question = text.find("Use these stairs?") != std::string::npos;
        const bool teleport_question = text.find("Use teleport? <y/n>:") != std::string::npos;
        const bool shop_question = text.find("Enter this shop? <y/n>:") != std::string::npos;
        if (stairs_question || teleport_question || shop_question) {
            // Yes only on the very cell the step names and to the question of its kind. Stairs
            // merely crossed on the way to somewhere else get a no.
            const bool wanted = at(step) && ((stairs_question && step.kind == Step::Kind::stairs) ||
                                            (teleport_question && step.kind == Step::Kind::teleport) ||
                                            (shop_question && step.kind == Step::Kind::door));
            if (wanted) {
                next_step();
                return "y";
            }
            return "n";
        }
        // Counts the decisions that come this far within one step; pending keys, fights and
        // questions answered above are not counted.
        if (++stuck_ > 3000) {
            throw Failed{"stuck at step " + std::to_string(step_) + " (" + step.note + "):\n" + text};
        }
        switch (step.kind) {
        case Step::Kind::keys: {
            // The keys are queued before next_step(), because step refers to the plan's current
            // entry and the call below takes the first of them from pending_.
            pending_ = step.keys;
            next_step();
            return decide(screen);
        }
        case Step::Kind::save_and_quit:
            pending_ = typed("Sxy");
            next_step();
            // The next run asks the start-up question again, and with the flag still set the load
            // step would answer it with no.
            asked_start_ = false;
            return decide(screen);
        case Step::Kind::load:
            // The load step is completed at the start-up question above; until that appears, other
            // prompts are declined.
            return "n";
        default:
            break;
        }
        // Only steps with a place get here. A key press that failed to change the map, or an
        // unplanned change, is caught now instead of sending the player to the same cell of a
        // wrong map.
        if (g.map_file != step.map) {
            throw Failed{"step " + std::to_string(step_) + " (" + step.note + ") wants " + step.map + " but the game is on " +
                         g.map_file + ":\n" + text};
        }
        // Healing starts and stops at different levels, so the player does not turn back after
        // each point gained. With 40 hit points at most it starts below 18 and goes on until 39.
        if (g.depth >= 2 && g.hits < 0.45f * g.max_hits && !healing_) {
            healing_ = true;
        }
        if (healing_) {
            if (g.hits >= g.max_hits - 1) {
                healing_ = false;
            } else if (auto key = toward_spring()) {
                return *key;
            } else {
                // With no way to a spring the plan goes on, and the next decision tries again if
                // the hit points are still low.
                healing_ = false;
            }
        }
        if (at(step)) {
            switch (step.kind) {
            case Step::Kind::walk:
                next_step();
                return decide(screen);
            case Step::Kind::get:
                next_step();
                return "g";
            default:
                // Standing on stairs, a pad or a door without its question: step off and on again.
                return step_off_and_back();
            }
        }
        if (auto key = toward(step.row, step.col)) {
            return *key;
        }
        // No way now (a monster in it): let time pass, off any cell that asks.
        if (acts(cell_here(g))) {
            return step_off_and_back();
        }
        // Counts all waits of the step, not only those in a row.
        if (++waited_ > 300) {
            throw Failed{"no way to step " + std::to_string(step_) + " (" + step.note + "):\n" + text};
        }
        return ".";
    }

    bool at(const Step& step) const {
        const GameState& g = game->state;
        return g.map_file == step.map && current_map_row(g) == step.row && static_cast<int>(g.player_col) == step.col;
    }

    // Takes the first direction whose cell asks nothing and queues the way back, so the next key
    // enters the cell again and brings up its question.
    std::string step_off_and_back() {
        const GameState& g = game->state;
        const WorldMap map = live_map(g);
        for (Key key : all_keys) {
            const std::optional<Move> moved = move_by(map, here(g), key);
            if (moved && !acts(moved->cell)) {
                pending_ = {key_of(opposite(key))};
                return key_of(key);
            }
        }
        throw Failed{"cannot step off the place of step " + std::to_string(step_)};
    }

    // The first key toward a goal; an action's later keys wait in pending_.
    std::optional<std::string> first_key(const Goal& goal) {
        // The way is worked out anew from the live game for each action, so monsters that moved
        // and doors that opened are taken into account. Overwriting pending_ loses nothing,
        // because decide() gets here only when it is empty.
        auto keys = first_keys(game->state, goal);
        if (!keys) {
            return std::nullopt;
        }
        pending_.assign(keys->begin() + 1, keys->end());
        return keys->front();
    }
    std::optional<std::string> toward(int goal_row, int goal_col) { return first_key(cell_at(goal_row, goal_col)); }
    std::optional<std::string> toward_spring() {
        // Already on a spring, so let turns pass there until decide() ends the healing.
        if (cell_here(game->state) == 'z') {
            return std::string(".");
        }
        return first_key(tile_is('z'));
    }

    std::vector<Step> plan_;
    std::string name_;
    double first_wait_;
    double wait_of_attempt_;
    std::size_t step_ = 0;
    std::vector<std::string> pending_;
    long keys_ = 0;
    long stuck_ = 0;
    long waited_ = 0;
    bool healing_ = false;
    bool asked_start_ = false;
    double clock_ = 43200;
};

// Each step starts where the one before it ended, so the order cannot be changed freely: the walk
// to row 9, column 15 and the key to the left bring the player into the city, which the bank's
// door then expects.
std::vector<Step> win_plan(bool with_save) {
    const std::string w1 = "world1.map", w3 = "world3.map", w4 = "world4.map", city = "city.map";
    std::vector<Step> plan{
        walk(w1, 9, 15, "to the city's east gate"),
        press({keys::left}, "into Revavarizer"),
        door(city, 13, 40, "the bank's door"),
        press(typed("b10\rq"), "deposit 10 gold and leave"),
        door(city, 13, 32, "the clerk's door"),
        press(typed("bdbel"), "buy a candle and a bomb, leave"),
        door(city, 5, 40, "the doctor's door"),
        press(typed("r"), "no healing today"),
        walk(city, 9, 71, "to the gate"),
        press({keys::right}, "out to the meadows"),
        teleport(w1, 5, 55, "the stone ring"),
        teleport(w4, 7, 46, "the pad back to the meadows"),
        walk(w1, 9, 64, "the east road"),
        press({keys::right}, "into the wastes"),
        stairs(w3, 2, 63, "the tower's stairs down"),
    };
    // The save falls between the tower's stairs and the first step below, so both plans share
    // everything before and after it.
    if (with_save) {
        plan.push_back({Step::Kind::save_and_quit, {}, 0, 0, {}, "save, quit"});
        plan.push_back({Step::Kind::load, {}, 0, 0, {}, "load from the start-up question"});
    }
    const std::vector<Step> deep{
        press(typed("ui"), "light the candle"),
        get("level7.map", 5, 15, "the first key"),
        stairs("level7.map", 19, 60, "stairs down to level 8"),
        stairs("level8.map", 2, 60, "back up, to show the way up"),
        stairs("level7.map", 19, 60, "and down again"),
        get("level8.map", 5, 51, "a bomb"),
        stairs("level8.map", 18, 61, "down to level 9"),
        get("level9.map", 9, 3, "a bomb"),
        get("level9.map", 3, 61, "a key"),
        stairs("level9.map", 19, 61, "down to level 10"),
        get("level10.map", 3, 3, "a bomb"),
        get("level10.map", 8, 3, "a bomb"),
        get("level10.map", 8, 44, "a key, past a trap"),
        stairs("level10.map", 19, 62, "past a trap and a door, down to level 11"),
        get("level11.map", 3, 3, "a key"),
        get("level11.map", 10, 7, "a bomb"),
        get("level11.map", 3, 29, "a key, through a door"),
        stairs("level11.map", 2, 62, "through a door, the water and past a trap, down to level 12"),
        get("level12.map", 11, 61, "a bomb"),
        get("level12.map", 10, 41, "a key"),
        get("level12.map", 7, 4, "a bomb"),
        get("level12.map", 3, 3, "a key"),
        get("level12.map", 17, 38, "the ZAZARAD"),
    };
    plan.insert(plan.end(), deep.begin(), deep.end());
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[2] is read only when it is there.
    const bool saved = argc == 5 && std::string(argv[2]) == "saved";
    if (!saved && !(argc == 4 && std::string(argv[2]) == "win")) {
        std::cerr << "usage: make_playthrough WORLD_FOLDER win OUT.keys | saved FIRST.keys SECOND.keys\n";
        return 2;
    }
    const std::filesystem::path world = argv[1];
    // The process number keeps runs at the same time out of each other's folders.
    const auto player = std::filesystem::temp_directory_path() / ("ombrak-playthrough-" + std::to_string(::getpid()));
    // The attempt's number is also its first wait, so the same plan meets different rolls each
    // time, from no wait up to 39 seconds.
    for (int attempt = 0; attempt < 40; ++attempt) {
        std::filesystem::remove_all(player);
        std::filesystem::create_directories(player);
        Folders folders{world, player, player};
        folders.music = false;
        Player backend(win_plan(saved), "Hero", attempt);
        backend.won_file = player / "Hero.WON";
        // wait() appends to the last line, so there must be one.
        backend.lines.emplace_back();
        std::cerr << "attempt " << attempt << "\n";
        bool ended = false;
        std::size_t second_program = 0;  // the first line of the second run
        try {
            for (int program = 0; program < 2 && !ended; ++program) {
                if (program == 1) {
                    // A new run of the program: its clock starts again.
                    second_program = backend.lines.size();
                    backend.lines.emplace_back();
                    backend.restart_clock();
                }
                Console console(backend, folders);
                // The game state starts empty in each run, so the second can continue only from
                // what the first saved in the player's folder.
                auto game = std::make_unique<Game>(Game{console, GameState{}});
                backend.game = game.get();
                Next next = Next::start_program;
                // A run ends when a scene returns end_program or throws ProgramExit from deeper
                // down. Failed and FatalError pass through here and end the whole attempt.
                try {
                    while (next != Next::end_program) {
                        next = run_scene(next, *game);
                    }
                } catch (const ProgramExit&) {
                }
                ended = backend.won;
            }
        } catch (const Failed& failed) {
            std::cerr << failed.why << "\n";
            if (std::getenv("PLAYTHROUGH_KEYS") != nullptr) {
                for (const std::string& text : backend.lines) {
                    std::cerr << text << "\n";
                }
            }
            continue;
        } catch (const FatalError& error) {
            std::cerr << "fatal error: " << error.message << "\n";
            continue;
        }
        if (!backend.won) {
            continue;
        }
        // Writes lines from up to but not including to, leaving out the empty ones. It is reached
        // only after a win, so failed attempts do not touch the output files.
        const auto write = [&](const char* name, std::size_t from, std::size_t to) {
            std::ofstream out(name, std::ios::binary);
            for (std::size_t i = from; i < to; ++i) {
                if (!backend.lines[i].empty()) {
                    out << backend.lines[i] << "\n";
                }
            }
        };
        if (saved) {
            write(argv[3], 0, second_program);
            write(argv[4], second_program, backend.lines.size());
        } else {
            write(argv[3], 0, backend.lines.size());
        }
        std::filesystem::remove_all(player);
        std::cerr << "won\n";
        return 0;
    }
    // All 40 attempts failed: nothing has been written, and the exit code says so.
    std::filesystem::remove_all(player);
    return 1;
}
