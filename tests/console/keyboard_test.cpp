#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "console/console.h"
#include "console/fatal_error.h"
#include "console/keys.h"
#include "console/screen_text.h"
#include "tests/support/stepped_backend.h"

namespace {

std::string row(const Console& con, int n) { return screen_row_text(con.screen(), n); }

}  // namespace

TEST(Pause, AKeyPressedDuringItEndsItAndStaysQueued) {
    SteppedBackend backend({{10.5, "q"}}, 10.0);
    Console con(backend, Folders{});
    con.pause(1);
    EXPECT_DOUBLE_EQ(backend.now(), 10.5);
    EXPECT_EQ(con.poll_key(), "q");
}

TEST(Pause, AKeyAlreadyWaitingDoesNotEndIt) {
    // The key arrives during a counted delay and waits in the queue.
    SteppedBackend backend({{0.05, "a"}}, 0.0);
    Console con(backend, Folders{});
    con.counted_delay(1000);  // 0.1 s
    EXPECT_EQ(con.waiting_keys(), 1u);
    con.pause(2);
    EXPECT_DOUBLE_EQ(backend.now(), 2.1);
    EXPECT_EQ(con.poll_key(), "a");
    EXPECT_EQ(con.poll_key(), "");
}

TEST(Pause, ModifiersEndItWithoutAKeyAndZeroWaitsForAKey) {
    SteppedBackend backend({{0.3, ""}, {7.0, keys::left}}, 0.0);
    Console con(backend, Folders{});
    con.pause(1);
    EXPECT_DOUBLE_EQ(backend.now(), 0.3);
    EXPECT_EQ(con.waiting_keys(), 0u);
    con.pause(0);
    EXPECT_DOUBLE_EQ(backend.now(), 7.0);
    EXPECT_EQ(con.poll_key(), keys::left);
    EXPECT_EQ((std::vector<int>{1, 0}), backend.pauses);
}

TEST(CountedDelay, TurnsCountsIntoTimeAndNothingBelowOne) {
    SteppedBackend backend({}, 0.0);
    Console con(backend, Folders{});
    con.counted_delay(0);
    con.counted_delay(-500);
    EXPECT_DOUBLE_EQ(backend.now(), 0.0);
    con.counted_delay(4000);
    EXPECT_NEAR(backend.now(), 0.4, 1e-9);
}

// An empty poll waits for a key unless a delay or a timed pause ran since the
// last empty poll; then it only looks, at most 50 times a second.
TEST(PollKey, WaitsForAKeyUnlessADelayPacesTheLoop) {
    SteppedBackend backend({{5.0, "a"}, {5.5, "b"}}, 0.0);
    Console con(backend, Folders{});
    EXPECT_EQ(con.poll_key(), "a");
    EXPECT_DOUBLE_EQ(backend.now(), 5.0);

    con.counted_delay(1000);  // 0.1 s, no key in it
    EXPECT_EQ(con.poll_key(), "");
    EXPECT_NEAR(backend.now(), 5.1, 1e-9);
    con.counted_delay(0);  // a loop paced by nothing at all still waits 20 ms
    EXPECT_EQ(con.poll_key(), "");
    EXPECT_NEAR(backend.now(), 5.12, 1e-9);
    con.pause(1);  // ends by itself at 6.12; "b" came in it and stays queued
    EXPECT_EQ(con.poll_key(), "b");
    EXPECT_EQ(con.poll_key(), "");  // still paced: the pause ran since the last empty poll
    EXPECT_THROW(con.poll_key(), ProgramExit);  // nothing paces it now: it waits for a key that never comes
}

namespace {

struct TypedLine : ::testing::Test {
    SteppedBackend backend;
    Console con{backend, Folders{}};
    void SetUp() override { con.set_screen_mode(ScreenMode::MapMode); }
    void type(std::initializer_list<std::string> keys) {
        for (const auto& key : keys) {
            backend.type(key);
        }
    }
    void type_text(const std::string& text) {
        for (char ch : text) {
            backend.type(std::string(1, ch));
        }
    }
    const std::string enter{'\r'};
};

}  // namespace

TEST_F(TypedLine, PromptAndTypedTextStandTogether) {
    con.locate(14, 1);
    type_text("Bob");
    type({enter});
    EXPECT_EQ(con.read_line("Enter your character's name:"), "Bob");
    EXPECT_EQ(row(con, 14), "Enter your character's name:Bob");
    EXPECT_EQ(con.cursor_row(), 15);
    EXPECT_EQ(con.cursor_column(), 1);
}

TEST_F(TypedLine, ACommaAsksAgainWithRedoFromStart) {
    con.locate(14, 1);
    type_text("Bob,Ann");
    type({enter});
    type_text("\"Bob, the Bold\"");
    type({enter});
    EXPECT_EQ(con.read_line("Name:"), "Bob, the Bold");
    EXPECT_EQ(row(con, 14), "Name:Bob,Ann");
    EXPECT_EQ(row(con, 15), "Redo from start");
    EXPECT_EQ(row(con, 16), "Name:\"Bob, the Bold\"");
}

TEST_F(TypedLine, EditingKeys) {
    con.locate(1, 1);
    // "abd", back over d, insert c before it by moving left: "abcd"; Home, Del: "bcd";
    // End, Backspace: "bc"; Ins toggles overwrite: Home then "X" gives "Xc".
    type_text("abd");
    type({keys::left});
    type_text("c");
    type({keys::home, keys::del, keys::end, std::string(1, keys::backspace), keys::insert, keys::home});
    type_text("X");
    type({enter});
    EXPECT_EQ(con.read_line("> "), "Xc");
    EXPECT_EQ(row(con, 1), "> Xc");

    type_text("gone");
    type({std::string(1, keys::escape)});
    type_text("kept");
    type({enter});
    EXPECT_EQ(con.read_line("> "), "kept");
}

// Edits across a row's end and a line that scrolls the window: the screen
// shows the line as typed, the cursor goes on after it.
TEST_F(TypedLine, EditsThatWrapAndScrollShowTheLineAsItIs) {
    con.locate(24, 60);
    const std::string bs(1, keys::backspace);
    type_text("abcdefghijklmnopqrstuvwxyz0123");  // 19 on row 24, then the window scrolls
    type({keys::home, keys::del});
    type_text("A");  // the first character changed
    type({keys::end, bs, bs, bs, bs, bs, bs, bs, bs, bs, bs, bs, bs, bs});  // back onto the first row
    type({keys::left, keys::left});
    type_text("+");  // inserted before "pq"
    type({enter});
    EXPECT_EQ(con.read_line("> "), "Abcdefghijklmno+pq");
    EXPECT_EQ(row(con, 23).substr(59), "> Abcdefghijklmno+pq");
    EXPECT_EQ(row(con, 24), "") << "the old tail is blanked";
    EXPECT_EQ(con.cursor_row(), 24);
    EXPECT_EQ(con.cursor_column(), 1);

    // A paste far past the longest line keeps its first 255 characters.
    con.clear_screen();
    con.locate(24, 1);
    type_text(std::string(1000, 'x') + "yz");
    type({enter});
    EXPECT_EQ(con.read_line(""), std::string(255, 'x'));
    EXPECT_EQ(row(con, 20), std::string(80, 'x'));
    EXPECT_EQ(row(con, 23), std::string(15, 'x'));
    EXPECT_EQ(row(con, 24), "");
}

TEST_F(TypedLine, NumbersAreCheckedAndEmptyIsZero) {
    con.locate(1, 1);
    type_text("12x");
    type({enter});
    type_text(" 250 ");
    type({enter});
    EXPECT_FLOAT_EQ(con.read_number("? "), 250.0f);
    EXPECT_EQ(row(con, 2), "Redo from start");
    type({enter});
    EXPECT_FLOAT_EQ(con.read_number("? "), 0.0f);
}

TEST(Pause, KeysTheBackendHoldsFromBeforeItDoNotEndIt) {
    SteppedBackend backend({}, 0.0);
    Console con(backend, Folders{});
    backend.hold("s");
    backend.hold("?");
    con.pause(1);
    EXPECT_DOUBLE_EQ(backend.now(), 1.0);
    EXPECT_EQ(con.poll_key(), "s");
    EXPECT_EQ(con.poll_key(), "?");
}

TEST(PacedWait, AKeyCutsItShortAndOneWaitingSkipsIt) {
    SteppedBackend backend({{0.1, "a"}}, 0.0);
    Console con(backend, Folders{});
    con.paced_wait(3000);  // 0.3 s
    EXPECT_DOUBLE_EQ(backend.now(), 0.1);
    con.paced_wait(3000);
    EXPECT_DOUBLE_EQ(backend.now(), 0.1);
    EXPECT_EQ(con.poll_key(), "a");
    con.paced_wait(3000);
    EXPECT_NEAR(backend.now(), 0.4, 1e-9);
}

TEST(Clock, ReadsWholeHundredthsExactly) {
    // Times whose product with 100 falls just below the whole hundredth.
    const std::pair<double, double> readings[] = {
        {0.29, 0.29}, {1.13, 1.13}, {0.07, 0.07}, {43200.57, 43200.57}, {86399.99, 86399.99},
        {12345.675, 12345.67}, {1.129999, 1.12}, {0.0, 0.0},
    };
    for (const auto& [time, reads] : readings) {
        SteppedBackend backend({}, time);
        Console con(backend, Folders{});
        EXPECT_EQ(con.clock_seconds(), static_cast<float>(reads)) << time;
    }
}
