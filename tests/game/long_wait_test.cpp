#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/screen_text.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/support/fixture_world.h"
#include "tests/support/scenario.h"

namespace {

// Counts how often the game waits, the real cost of a key script's wait.
class CountingBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        ++waits;
        return HeadlessBackend::wait(screen, deadline, reason);
    }
    long waits = 0;
};

}  // namespace

// Where the game only polls, a long wait in the script lets the virtual clock
// run on to the next key instead of polling through it; the key then comes at
// the same moment as before.
TEST(LongWait, AtAPromptThatOnlyPollsTimeRunsOnToTheNextKey) {
    FixtureWorld world;
    world.write_map("world1.map", walled_map());
    struct Case {
        const char* where;
        std::string keys;
        int row, column;  // the screen row and column the key after the wait led to,
        std::string shown;  // and what stands there
    };
    const Case cases[] = {
        {"the saved-game question", "{wait 86400}n", 14, 1, "Enter your character's name:"},
        {"the hub", new_game_keys + "{wait 86400}{right}", 11, 22, "@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        CountingBackend backend(parse_key_script(c.keys), 43200, stdout, nullptr);
        Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
        Game game{console, GameState{}};
        try {
            Next next = Next::start_program;
            while (true) {
                next = run_scene(next, game);
            }
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.status, exit_keys_ran_out);
        }
        EXPECT_LT(backend.waits, 100);
        EXPECT_GE(backend.now(), 43200 + 86400);
        EXPECT_LT(backend.now(), 43200 + 86400 + 10);
        std::string there;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            there += static_cast<char>(console.screen().cell(c.row, c.column + static_cast<int>(i)).code);
        }
        EXPECT_EQ(there, c.shown) << screen_as_text(console.screen());
    }
}
