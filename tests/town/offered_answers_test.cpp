/*
 * Checks which keys, or which typed line, the game tells its backend it will take at a question.
 * AnswersBackend keeps the latest offer and copies it as each wait begins.
 * offered_when_keys_run_out runs scenes until the script is used up and returns that copy. The
 * test plays one script per case on the same saved game, each stopping at the question it is
 * about.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/keys.h"
#include "frontends/headless/headless_backend.h"
#include "game/scene_loop.h"
#include "tests/town/shop_visit.h"
#include "town/shop_doors.h"

namespace {

class AnswersBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void answers_changed(const Answers& answers) override { offered = answers; }
    InputEvent wait(const Screen& screen, double deadline, WaitFor reason) override {
        // Copied before the base class waits, since that call may throw once the keys are gone; an
        // offer changed while the scenes unwind then cannot replace it.
        offered_at_last_wait = offered;
        return HeadlessBackend::wait(screen, deadline, reason);
    }
    Answers offered;
    Answers offered_at_last_wait;
};

// What the game offered as answers when the keys ran out.
Answers offered_when_keys_run_out(const std::string& keys, const FixtureWorld& world) {
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    AnswersBackend backend(parse_key_script(keys), 43200, nowhere, nullptr);
    Console console(backend, Folders{world.folder(), world.folder(), world.folder()});
    Game game{console, GameState{}};
    try {
        Next next = Next::start_program;
        // The loop has no condition of its own and is left by ProgramExit, so a script must lead
        // to one.
        while (true) {
            next = run_scene(next, game);
        }
    } catch (const ProgramExit&) {
    }
    std::fclose(nowhere);
    return backend.offered_at_last_wait;
}

}  // namespace

// Each question offers the keys it takes; a typed line is offered as a line;
// a question inside another gives the outer one's answers back when answered.
TEST(OfferedAnswers, EachQuestionOffersWhatItTakes) {
    ShopVisit visit(bank_door);
    // A pretzel and the Iron Ring carried, for the item lists.
    visit.save(Purse{.gold = 100, .bank_balance = 500, .states = {{'&', 0}, {'o', 0}}, .pretzels = 2});
    const std::string door = "yHero{enter}{right}";
    struct Case {
        const char* where;
        std::string keys;
        Answers answers;
    };
    // An Answers value is the keys, then whether a line is typed: {"", true} is a line, and {}
    // offers nothing, as on the map.
    const Case cases[] = {
        {"the title's question", "", {"yn"}},
        {"the name", "n", {"", true}},
        {"the map", "yHero{enter}", {}},
        {"the quit question", "yHero{enter}x", {"yn"}},
        {"the map after not quitting", "yHero{enter}xn", {}},
        {"a shop door", door, {"yn"}},
        {"the bank's menu", door + "y", {"abcq"}},
        {"the amount to withdraw", door + "ya", {"", true}},
        {"the bank's menu again", door + "ya10{enter}", {"abcq"}},
        {"drop which item", "yHero{enter}d", {std::string("*") + keys::escape}},
        {"the list of what can be used", "yHero{enter}u*", {"&o"}},
        {"the list of what can be worn", "yHero{enter}W*", {std::string("o") + keys::escape}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Answers offered = offered_when_keys_run_out(c.keys, visit.world);
        EXPECT_EQ(offered.keys, c.answers.keys);
        EXPECT_EQ(offered.line, c.answers.line);
    }
}
