// The recording's lines: every step written reads back as itself, every key
// the console knows has a notation, and damage is refused, not guessed at.

#include <gtest/gtest.h>

#include "console/keys.h"
#include "frontends/headless/key_script.h"
#include "frontends/recording/recording_format.h"

namespace {

// The clock counts seconds since midnight: 45296.789 is 12:34:56.789.
const RecordingHeader header{45296.789, "ombrak", 0x0123456789abcdefull};

// Adds no end line of its own, so steps without an end step make a recording that reads as cut.
std::string whole(const std::vector<RecordedStep>& steps) {
    std::string text = header_line(header);
    for (const auto& step : steps) {
        text += step_line(step);
    }
    return text;
}

// Takes its arguments in the order of the written line, milliseconds before skips; the struct
// holds them the other way round. The last field matters to exit steps, which keep their status
// there.
RecordedStep key_step(std::uint64_t milliseconds, std::uint64_t skips, std::string key) {
    return {RecordedStep::Kind::timed, skips, milliseconds, {InputEvent::Kind::key, std::move(key)}, 0};
}

}  // namespace

TEST(RecordingFormat, EveryKeyTheConsoleKnowsReadsBackAsItself) {
    std::vector<std::string> keys;
    // Starts at 1 because a zero byte is not a key of its own: it opens the two-byte keys made
    // below.
    for (int code = 1; code < 256; ++code) {
        keys.emplace_back(1, static_cast<char>(code));
    }
    for (int scan = 1; scan < 256; ++scan) {
        // The braces build the string from two characters and so keep the zero byte; a plain C
        // string would end at it.
        keys.push_back(std::string{'\0', static_cast<char>(scan)});
    }
    for (const auto& key : keys) {
        const KeyScript read = parse_key_script(key_notation(key));
        ASSERT_TRUE(read.error.empty()) << key_notation(key) << ": " << read.error;
        // Has to be fatal, since the next line reads the first item. One item also shows that a
        // notation such as {up} is not taken for several typed characters.
        ASSERT_EQ(read.items.size(), 1u) << key_notation(key);
        EXPECT_EQ(std::get<std::string>(read.items[0]), key) << key_notation(key);
    }
    EXPECT_EQ(key_notation(keys::up), "{up}");
    // An opening brace starts a named key, so the brace itself is doubled.
    EXPECT_EQ(key_notation("{"), "{{");
    EXPECT_EQ(key_notation("\xff"), "{code 255}");  // a blank glyph, read back as a space
    // The scan code is the second byte as a number, and a semicolon is 59.
    EXPECT_EQ(key_notation(std::string{'\0', ';'}), "{scan 59}");
}

TEST(RecordingFormat, StepsReadBackAsWritten) {
    // Covers timed, held, exit and end steps, with a key, a bare press, a blank, a control code
    // and a wait of 86400000 ms, which is one day. The end step last is what makes the recording
    // whole.
    const std::vector<RecordedStep> steps{
        key_step(0, 0, "n"),
        key_step(1995, 3, keys::left),
        {RecordedStep::Kind::timed, 7, 12, {InputEvent::Kind::press, {}}, 0},
        {RecordedStep::Kind::held, 0, 0, {InputEvent::Kind::key, "y"}, 0},
        {RecordedStep::Kind::held, 2, 0, {InputEvent::Kind::key, " "}, 0},
        key_step(86400000, 0, "\x01"),
        {RecordedStep::Kind::exit, 4, 0, {}, 3},
        {RecordedStep::Kind::end, 9, 0, {}, 0},
    };
    const Recording read = parse_recording(whole(steps));
    ASSERT_TRUE(read.error.empty()) << read.error;
    EXPECT_FALSE(read.cut);
    EXPECT_EQ(read.header.clock, 45296.789);
    EXPECT_EQ(read.header.world_name, "ombrak");
    EXPECT_EQ(read.header.world_checksum, header.world_checksum);
    ASSERT_EQ(read.steps.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Comparing the lines covers skips, milliseconds and exit status at once. Kind and event
        // are compared again below, since something step_line() dropped would be missing on both
        // sides here.
        EXPECT_EQ(step_line(read.steps[i]), step_line(steps[i])) << i;
        EXPECT_EQ(read.steps[i].kind, steps[i].kind) << i;
        EXPECT_EQ(read.steps[i].event.key, steps[i].event.key) << i;
        EXPECT_EQ(read.steps[i].event.kind, steps[i].event.kind) << i;
    }
    // Milliseconds come first, then skips, then the key; a held step has no milliseconds, so its
    // one number is the skips.
    EXPECT_EQ(step_line(steps[1]), "1995 3 {left}\n");
    EXPECT_EQ(step_line(steps[2]), "12 7 {press}\n");
    EXPECT_EQ(step_line(steps[3]), "held 0 y\n");
}

TEST(RecordingFormat, TheHeaderKeepsTheClockToTheMillisecond) {
    for (const double clock : {0.0, 0.001, 43200.0, 45296.789, 86399.999}) {
        const Recording read = parse_recording(header_line({clock, "w", 1}) + "end 0\n");
        ASSERT_TRUE(read.error.empty()) << clock << ": " << read.error;
        // Compared without tolerance: the clock read back must be the very same double, or a
        // replay would start at another time than the play.
        EXPECT_EQ(read.header.clock, clock);
    }
    // Digits past the millisecond are cut off, not rounded, which would give .790. In the next
    // check a clock past midnight wraps: 86400.5 less a day of 86400 seconds is 0.5.
    EXPECT_EQ(clock_to_millisecond(45296.7899), 45296.789);
    EXPECT_EQ(clock_to_millisecond(86400.5), 0.5);
}

TEST(RecordingFormat, ACutRecordingKeepsItsWholeLines) {
    const std::string text = whole({key_step(5, 0, "a"), key_step(6, 1, "b"), {RecordedStep::Kind::end, 0, 0, {}, 0}});
    // The text stops after "6 1", without key or line end. That piece is dropped without an error,
    // and only the step before it counts.
    const auto cut_at = text.find("6 1 b") + 3;  // inside the second step's line
    const Recording cut = parse_recording(text.substr(0, cut_at));
    ASSERT_TRUE(cut.error.empty()) << cut.error;
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.steps.size(), 1u);
    // Here the last line is whole and both steps stay, but without an end line the recording still
    // counts as cut.
    const Recording no_end = parse_recording(text.substr(0, text.find("end")));
    EXPECT_TRUE(no_end.cut);
    EXPECT_EQ(no_end.steps.size(), 2u);
}

TEST(RecordingFormat, AnIdleLinesWaitsCountWithTheNextStep) {
    const RecordedStep idle{RecordedStep::Kind::idle, 3, 0, {}, 0};
    EXPECT_EQ(step_line(idle), "idle 3\n");
    const Recording read = parse_recording(whole({key_step(5, 1, "a"), idle, key_step(6, 2, "b"), idle}));
    ASSERT_TRUE(read.error.empty()) << read.error;
    ASSERT_EQ(read.steps.size(), 3u);
    // The idle line's 3 skips and the step's own 2 make 5, and the idle line leaves no step of its
    // own.
    EXPECT_EQ(read.steps[1].skips, 5u);
    EXPECT_EQ(read.steps[1].event.key, "b");
    // No step follows the last idle line to take its skips, so it stays as a step.
    EXPECT_EQ(read.steps[2].kind, RecordedStep::Kind::idle) << "a recording cut while the game stood idle";
    EXPECT_TRUE(read.cut);
}

TEST(RecordingFormat, DamageIsRefused) {
    const std::string head = header_line(header);
    // Text without a line end has no header line at all, while a complete first line of another
    // kind is named as such. Several cases lie just past a limit: a clock of 86400.000 is already
    // the next day, 864000001 ms is one more than ten days, and an exit status of 256 does not fit
    // a byte. The largest text goes over the size limit by the length of its header.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "no header line"},
        {"ombrak-recording 1 clock 4", "no header line"},
        {"nTester{enter}\n", "the first line is not a recording's header"},
        {"ombrak-recording 2 clock 1.000 world w checksum 0123456789abcdef\n",
         "a recording of format 2; this game reads format 1"},
        {"ombrak-recording 1 clock 86400.000 world w checksum 0123456789abcdef\n", "the header is damaged"},
        {"ombrak-recording 1 clock 1.5 world w checksum 0123456789abcdef\n", "the header is damaged"},
        {"ombrak-recording 1 clock 1.000 world ../w checksum 0123456789abcdef\n", "the header is damaged"},
        {"ombrak-recording 1 clock 1.000 world w checksum 12345\n", "the header is damaged"},
        {head + "12 0 ab\n", "line 2 is damaged"},
        {head + "12 0\n", "line 2 is damaged"},
        {head + "-1 0 a\n", "line 2 is damaged"},
        {head + "12 x a\n", "line 2 is damaged"},
        {head + "12 0 {wait 3}\n", "line 2 is damaged"},
        {head + "12 0 {nothing}\n", "line 2 is damaged"},
        {head + "864000001 0 a\n", "line 2 is damaged"},
        {head + "held 0 {press}\n", "line 2 is damaged"},
        {head + "exit 0 256\n", "line 2 is damaged"},
        {head + "idle\n", "line 2 is damaged"},
        {head + "idle 1 a\n", "line 2 is damaged"},
        {head + "1 0 a\n\xff\xfe\n", "line 3 is damaged"},
        {head + "end 0\n1 0 a\n", "line 3 comes after the end"},
        {head + std::string(largest_recording, 'a'), "larger than a recording may be (16 MiB)"},
    };
    for (const auto& c : cases) {
        // The message shows only the first 80 characters, as the last case would otherwise print
        // 16 MiB.
        EXPECT_EQ(parse_recording(c.text).error, c.error) << c.text.substr(0, 80);
    }
}

TEST(RecordingFormat, OnlyAHeaderMakesARecording) {
    EXPECT_TRUE(looks_like_recording(header_line(header)));
    // Begins with the right word but runs on with another letter, so comparing that word alone is
    // not enough.
    EXPECT_FALSE(looks_like_recording("ombrak-recordings"));
    EXPECT_FALSE(looks_like_recording("nTester{enter}"));
}
