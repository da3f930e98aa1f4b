// What the listener hears: a loop without a gap, and a change of song
// without a click.

#include "midi_writer.h"

#include "sbmidi/midi_song.h"
#include "sbmidi/song_switch.h"
#include "sbmidi/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int rate = 44100;

// A file that parse_song refuses becomes a null pointer, which is also what the last test hands to
// replace() to ask for silence.
std::shared_ptr<const sbmidi::Song> song_of(const music_test::Bytes& file) {
    auto song = sbmidi::parse_song(file, rate);
    return song ? std::make_shared<const sbmidi::Song>(std::move(*song)) : nullptr;
}

class SongSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!synth_.usable()) GTEST_SKIP() << "no General MIDI soundfont installed";
    }

    // The next frames, left channel.
    std::vector<float> listen(int frames) {
        std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
        songs_.render(synth_.get(), left.data(), right.data(), frames);
        return left;
    }

    // Root mean square of n samples from the given frame; n must not be 0, and from + n must stay
    // within s.
    static float loudness(const std::vector<float>& s, std::size_t from, std::size_t n) {
        double sum = 0;
        for (std::size_t i = from; i < from + n; ++i) sum += double{s[i]} * s[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
    }

    // A click shows as a jump between neighbouring frames, larger than the steps of the sound
    // itself.
    static float largest_step(const std::vector<float>& s) {
        float most = 0;
        for (std::size_t i = 1; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
        return most;
    }

    sbmidi::Synth synth_{rate};
    sbmidi::SongSwitch songs_{rate};
};

TEST_F(SongSwitchTest, LoopStartsAgainWithoutAGap) {
    using music_test::Bytes;
    const std::pair<const char*, Bytes> songs[] = {
        {"half a second", music_test::held_chord(480)},
        {"a twentieth of a second", music_test::held_chord(48)},
        {"one instant", music_test::midi_file(0, 480, {music_test::track({{0, {0xC0, 19}}, {0, {0x90, 60, 100}}})})},
    };
    for (const auto& [what, file] : songs) {
        songs_.start(song_of(file));
        // Two seconds hold four passes of the first song and forty of the second, so many loop
        // points are heard.
        auto heard = listen(rate * 2);
        // 441 frames, or 10 ms. The loop starts at the second window, which leaves the first notes
        // time to sound.
        const std::size_t window = rate / 100;
        for (std::size_t at = window; at + window <= heard.size(); at += window) {
            ASSERT_GT(loudness(heard, at, window), 0.005f) << what << ": silent at frame " << at;
        }
    }
}

TEST_F(SongSwitchTest, NewSongReplacesTheOldWithoutAClick) {
    auto first = music_test::held_chord(4800, music_test::ocarina, 48);
    auto second = music_test::held_chord(960, music_test::ocarina, 41);
    songs_.start(song_of(first));
    // The first song lasts five seconds, so the change below falls in the middle of a held note,
    // and these frames show how large its ordinary steps are.
    auto before = listen(rate / 2);
    songs_.replace(song_of(second));
    EXPECT_EQ(songs_.playing_bytes(), second.size());
    auto after = listen(rate / 10);

    // Both songs use the same instrument, so the steps of the old one are a fair measure for the
    // change and for what follows it.
    EXPECT_LE(largest_step(after), 1.5f * largest_step(before));
    // The new song is heard within 50 ms.
    EXPECT_GT(loudness(after, rate / 20, rate / 50), 0.005f);
}

TEST_F(SongSwitchTest, SilenceFadesOutAndThenStaysSilent) {
    songs_.start(song_of(music_test::held_chord(4800, music_test::ocarina, 48)));
    auto before = listen(rate / 2);
    songs_.replace(nullptr);
    EXPECT_EQ(songs_.playing_bytes(), 0u);
    // The fade has to be over within these 2205 frames, as silent() is asked right after them.
    auto fade = listen(rate / 20);
    EXPECT_TRUE(songs_.silent());
    EXPECT_LE(largest_step(fade), 1.5f * largest_step(before));
    auto quiet = listen(rate / 10);
    EXPECT_LT(*std::max_element(quiet.begin(), quiet.end()), 1e-4f);
}

}  // namespace
