// Random keys on the shipped world, turn after turn in one process: every
// command key and every answer a question takes. The game never crashes or
// hangs, its stack and its memory stay flat, and a fatal error is a fault
// unless it is a rule of the game named here. SOAK_KEYS sets the number of
// keys (100000 by default).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of live heap bytes (its quarantine left out).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/keys.h"
#include "console/screen_text.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/run_game.h"
#include "game/scene_loop.h"

namespace {

struct SoakDone {};

std::size_t live_heap_bytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Keys with their weights: moves most, then the commands, the answers the
// questions take, typed text, and now and then quitting.
struct WeightedKey {
    std::string key;
    int weight;
};

std::vector<WeightedKey> key_table() {
    std::vector<WeightedKey> table{
        {keys::up, 100}, {keys::down, 100}, {keys::left, 100}, {keys::right, 100},
        {"x", 1}, {"Q", 1}, {"\r", 25}, {"\x1b", 4}, {"\b", 4}, {" ", 6},
        {keys::home, 1}, {keys::end, 1}, {keys::insert, 1}, {keys::del, 1},
    };
    for (const char* command : {"i", "w", "W", "g", "d", "q", "e", "u", "o", "z", "c", "1", "2", "S", ".", "?", "h", "!"}) {
        table.push_back({command, 8});
    }
    // Answers: yes and no, fight or run, the doctor, the bank, the clerk, items by their symbols.
    for (const char* answer : {"y", "n", "f", "r", "a", "b", "s", "l", "k"}) {
        table.push_back({answer, 12});
    }
    for (char c = '0'; c <= '9'; ++c) {
        table.push_back({std::string(1, c), 3});
    }
    for (char c = 33; c < 127; ++c) {
        table.push_back({std::string(1, c), 1});
    }
    return table;
}

// Texts that tell where the game is, for the run's account of its places.
constexpr const char* place_marks[] = {"Level:", "Enter this shop?", "Use these stairs?", "F)ight", "Play again?",
                                       "doctor", "bank", "clerk", "Saving game", "Loading game", "Are you sure?"};

// Questions and the keys that answer them.
const std::vector<std::pair<std::string, std::string>> questions{
    {"Use these stairs?", "nnny"}, {"<y/n>", "yn"},        {"(y/n)", "yn"},         {"F)ight", "fr"},    {"(A)ccept", "ar"},
    {"(l)eave", "bsl"},     {"selection (a-e)", "abcde0"}, {"selection (a-q)", "abcdefghijklmnopq"},
    {"exact symbol", "!#$&()+,/;[]\\`imotvw{"}, {"-Press a letter", "abc"},
};

// A backend of random keys on a virtual clock. It counts the keys it hands
// out and ends the run with SoakDone at a request for a key once the budget
// is spent, which shows the game still asking for keys.
class RandomKeyBackend : public Backend {
public:
    RandomKeyBackend(long budget, std::uint32_t seed) : budget_(budget), random_(seed) {
        for (const auto& entry : table_) {
            total_weight_ += entry.weight;
        }
    }

    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        note_stack();
        if (reason == WaitFor::time || (std::isfinite(deadline) && chance(3))) {
            // Time passes: pauses run out, monsters step.
            if (++waits_without_key_ > 1'000'000) {
                ADD_FAILURE() << "a million waits without asking for a key:\n" << screen_as_text(screen);
                throw SoakDone{};
            }
            clock_ = std::isfinite(deadline) ? std::max(clock_, deadline) : clock_ + 1;
            return {};
        }
        waits_without_key_ = 0;
        const std::string& text = text_of(screen);
        if (keys_given_ % 10 == 0) {
            for (const char* mark : place_marks) {
                if (text.find(mark) != std::string::npos) {
                    ++places[mark];
                }
            }
        }
        if (keys_given_ >= budget_) {
            throw SoakDone{};
        }
        ++keys_given_;
        if (keys_given_ % 1000 == 0) {
            heap_samples.push_back(live_heap_bytes());
        }
        clock_ += 0.05;
        // Mostly one of two names: a new game is Walker, a loaded one Soak, so
        // loading goes on from the dungeon or wherever a loaded game last saved.
        if (pending_.empty() && text.find("Enter your character's name:\n") != std::string::npos && !chance(4)) {
            pending_ = text.find("<y/n>:y\n") != std::string::npos ? "Soak\r" : "Walker\r";
        }
        if (!pending_.empty()) {
            const std::string key(1, pending_.front());
            pending_.erase(0, 1);
            return {InputEvent::Kind::key, key};
        }
        return {InputEvent::Kind::key, answer_or_pick(text)};
    }
    void set_stack_base(const void* base) { base_ = reinterpret_cast<std::intptr_t>(base); }
    // How often a key was asked for with each of these on the screen.
    std::map<std::string, long> places;
    double now() override { return clock_; }
    double time_of_day() override { return std::fmod(clock_, 86400.0); }
    bool runs_programs() const override { return false; }

    long keys_given() const { return keys_given_; }
    std::ptrdiff_t deepest_stack() const { return deepest_; }
    std::vector<std::size_t> heap_samples;
    std::vector<std::ptrdiff_t> stack_samples;  // the deepest so far, every 1000 keys

private:
    // Mostly a key the question on the screen takes, else any key; a walk
    // mostly keeps its way, so it gets somewhere.
    std::string answer_or_pick(const std::string& text) {
        for (const auto& [mark, answers] : questions) {
            if (text.find(mark) != std::string::npos && !chance(4)) {
                return std::string(1, answers[std::uniform_int_distribution<std::size_t>(0, answers.size() - 1)(random_)]);
            }
        }
        std::string key = pick();
        const bool move = key == keys::up || key == keys::down || key == keys::left || key == keys::right;
        if (move && !last_move_.empty() && !chance(6)) {
            key = last_move_;
        }
        if (move) {
            last_move_ = key;
        }
        return key;
    }
    const std::string& text_of(const Screen& screen) {
        if (screen.version != text_version_) {
            text_ = screen_as_text(screen);
            text_version_ = screen.version;
        }
        return text_;
    }
    bool chance(int one_in) { return std::uniform_int_distribution<int>(1, one_in)(random_) == 1; }
    std::string pick() {
        int roll = std::uniform_int_distribution<int>(0, total_weight_ - 1)(random_);
        for (const auto& entry : table_) {
            if ((roll -= entry.weight) < 0) {
                return entry.key;
            }
        }
        return table_.back().key;
    }
    void note_stack() {
        const char here = 0;
        const auto address = reinterpret_cast<std::intptr_t>(&here);
        if (base_ == 0) {
            base_ = address;
        }
        deepest_ = std::max(deepest_, base_ - address);
        if (keys_given_ % 1000 == 0) {
            stack_samples.push_back(deepest_);
        }
    }

    const std::vector<WeightedKey> table_ = key_table();
    int total_weight_ = 0;
    long budget_;
    long keys_given_ = 0;
    long waits_without_key_ = 0;
    std::mt19937 random_;
    std::string pending_;
    std::string last_move_;
    std::string text_;
    std::uint64_t text_version_ = ~std::uint64_t{0};
    double clock_ = 43200;
    std::intptr_t base_ = 0;
    std::ptrdiff_t deepest_ = 0;
};

long soak_keys() {
    const char* asked = std::getenv("SOAK_KEYS");
    return asked != nullptr ? std::atol(asked) : 100000;
}

}  // namespace

TEST(Soak, RandomKeysOnTheShippedWorld) {
    const auto player = std::filesystem::temp_directory_path() / ("ombrak-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(player);
    Folders folders{OMBRAK_WORLD_DIR, player, player};
    folders.music = false;
    {
        // The saved game of the saving playthrough, deep in the dungeon, is
        // where runs that load go on from until the soak saves elsewhere.
        std::ifstream keys(std::filesystem::path(PLAYTHROUGH_DIR) / "save_and_quit.keys");
        const std::string text{std::istreambuf_iterator<char>(keys), std::istreambuf_iterator<char>()};
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        HeadlessBackend saving(parse_key_script(text), 43200, nowhere, nullptr);
        run_game(saving, folders);
        std::fclose(nowhere);
        std::filesystem::rename(player / "Hero.osv", player / "Soak.osv");
    }

    const long budget = soak_keys();
    RandomKeyBackend backend(budget, 20261231);
    const char stack_base = 0;
    backend.set_stack_base(&stack_base);
    std::map<std::string, int> fatal_errors;
    int programs = 0;
    std::map<std::string, long> scenes_on;
    long fights = 0;
    bool done = false;
    // Each program run as the real program would be started again after it ends.
    while (!done) {
        ++programs;
        Console console(backend, folders);
        auto game = std::make_unique<Game>(Game{console, GameState{}});
        Next next = Next::start_program;
        try {
            while (next != Next::end_program) {
                next = run_scene(next, *game);
                ++scenes_on[game->state.map_file];
                fights += next == Next::fight ? 1 : 0;
            }
        } catch (const FatalError& error) {
            fatal_errors[error.message] += 1;
        } catch (const ProgramExit&) {
        } catch (const SoakDone&) {
            done = true;
        }
    }
    std::filesystem::remove_all(player);
    std::cout << backend.keys_given() << " keys in " << programs << " program runs; deepest stack "
              << backend.deepest_stack() << " bytes\n";
    std::cout << "  " << fights << " fights; scenes on each map:";
    for (const auto& [map, count] : scenes_on) {
        std::cout << " " << (map.empty() ? "(none)" : map) << " " << count;
    }
    std::cout << "\n";
    for (const auto& [mark, count] : backend.places) {
        std::cout << "  \"" << mark << "\" on the screen at " << count << " of every tenth key\n";
    }

    EXPECT_EQ(backend.keys_given(), budget) << "the game stopped asking for keys";
    for (const auto& [message, count] : fatal_errors) {
        ADD_FAILURE() << count << " fatal errors \"" << message << "\"";
    }
    // Flat: the second half of the run goes no deeper and holds no more
    // memory than the first half did.
    ASSERT_GE(backend.heap_samples.size(), 4u);
    const auto half = backend.heap_samples.size() / 2;
    const auto first_half_most = *std::max_element(backend.heap_samples.begin(), backend.heap_samples.begin() + half);
    const auto second_half_most = *std::max_element(backend.heap_samples.begin() + half, backend.heap_samples.end());
    EXPECT_LE(second_half_most, first_half_most + 256 * 1024) << "live heap grows";
    const auto stack_half = backend.stack_samples.size() / 2;
    EXPECT_LE(backend.stack_samples.back(), backend.stack_samples[stack_half] + 16 * 1024) << "the stack deepens";
    EXPECT_LT(backend.deepest_stack(), 256 * 1024);
}
