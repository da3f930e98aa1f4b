// A song's loop rendered once sounds as the synthesizer playing it live, and
// the driver plays the loop of the song last asked for.

#include "midi_writer.h"
#include "temp_folder.h"

#include "sbmidi/log.h"
#include "sbmidi/midi_song.h"
#include "sbmidi/playback.h"
#include "sbmidi/rendered_loop.h"
#include "sbmidi/song_switch.h"
#include "sbmidi/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

using music_test::Bytes;
using music_test::Event;

constexpr int rate = 44100;
constexpr int period = 1024;
// About -54 dB: far below anything heard, far above what rounding to 16 bits leaves.
constexpr float tolerance = 2e-3f;

// As the driver takes a song.
std::shared_ptr<const sbmidi::Song> song_of(const Bytes& file) {
    auto song = sbmidi::parse_song(file, rate);
    if (!song) return nullptr;
    sbmidi::fit_loop_to_blocks(*song);
    return std::make_shared<const sbmidi::Song>(std::move(*song));
}

// Two seconds: a piano (which decays) struck just before the loop point, so
// its tail and the reverb ring into the next pass, over an ocarina.
Bytes piano_phrase() {
    std::initializer_list<Event> piano = {{0, {0xC0, 0}},         {0, {0x90, 60, 100}}, {480, {0x80, 60, 0}},
                                          {0, {0x90, 64, 100}},   {1320, {0x80, 64, 0}}, {0, {0x90, 67, 110}},
                                          {120, {0x80, 67, 0}}};
    std::initializer_list<Event> ocarina = {{0, {0xC1, music_test::ocarina}}, {0, {0x91, 55, 80}},
                                            {1920, {0x81, 55, 0}}};
    return music_test::midi_file(1, 480, {music_test::track(piano), music_test::track(ocarina)});
}

// What a listener hears of songs for frames, left and right interleaved, in the output's periods.
std::vector<float> hear(sbmidi::SongSwitch& songs, sbmidi::Synth& synth, std::int64_t frames) {
    std::vector<float> heard;
    std::vector<float> left(period), right(period);
    for (std::int64_t done = 0; done < frames; done += period) {
        songs.render(synth.get(), left.data(), right.data(), period);
        for (int i = 0; i < period; ++i) {
            heard.push_back(left[static_cast<std::size_t>(i)]);
            heard.push_back(right[static_cast<std::size_t>(i)]);
        }
    }
    heard.resize(static_cast<std::size_t>(frames) * 2);
    return heard;
}

float largest_difference(const std::vector<float>& a, const std::vector<float>& b, std::size_t from, std::size_t n) {
    float most = 0;
    for (std::size_t i = from; i < from + n; ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// The largest change from one frame to the next in [from, from + frames), either channel.
float largest_step(const std::vector<float>& s, std::size_t from, std::size_t frames) {
    float most = 0;
    for (std::size_t f = from + 1; f < from + frames; ++f) {
        for (std::size_t c = 0; c < 2; ++c) most = std::max(most, std::abs(s[f * 2 + c] - s[(f - 1) * 2 + c]));
    }
    return most;
}

class RenderedLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sbmidi::find_soundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    }
};

TEST_F(RenderedLoopTest, SoundsAsTheLiveSynthesizerAndJoinsWithoutAClick) {
    const std::pair<const char*, Bytes> songs[] = {
        {"a piano phrase of two seconds", piano_phrase()},
        {"an ocarina held for four seconds", music_test::held_chord(3840, music_test::ocarina, 48)},
    };
    for (const auto& [what, file] : songs) {
        SCOPED_TRACE(what);
        auto song = song_of(file);
        ASSERT_TRUE(song);
        const std::int64_t length = song->length_frames;

        sbmidi::Synth offline(rate);
        auto loop = sbmidi::render_loop(offline.get(), song, [] { return false; });
        ASSERT_TRUE(loop);
        ASSERT_EQ(loop->frames(), length);
        const std::int64_t after = loop->after_frames;
        ASSERT_EQ(after % length, 0);

        // The same passes, live from the first frame to three passes past the warm-up.
        const std::int64_t frames = after + 3 * length;
        sbmidi::Synth live_synth(rate);
        sbmidi::SongSwitch live(rate);
        live.start(song);
        auto live_heard = hear(live, live_synth, frames);

        sbmidi::Synth looped_synth(rate);
        sbmidi::SongSwitch looped(rate);
        looped.start(song, loop);
        auto looped_heard = hear(looped, looped_synth, frames);
        EXPECT_TRUE(looped.playing_rendered());

        // The loop itself is the pass that follows the warm-up.
        std::vector<float> kept(loop->samples.begin(), loop->samples.end());
        for (float& v : kept) v /= 32767.0f;
        std::vector<float> first_pass_after(live_heard.begin() + after * 2, live_heard.begin() + (after + length) * 2);
        EXPECT_LT(largest_difference(kept, first_pass_after, 0, kept.size()), tolerance);

        // Everything heard, live passes then the loop round and round, is the live sound.
        EXPECT_LT(largest_difference(looped_heard, live_heard, 0, live_heard.size()), tolerance);

        // At each loop point, from the live first passes to the loop and from
        // the loop's end to its start, no step stands out from the sound around it.
        const auto window = static_cast<std::size_t>(rate / 20);
        for (std::int64_t point = after; point < frames; point += length) {
            auto at = static_cast<std::size_t>(point);
            float join = largest_step(looped_heard, at - 2, 4);
            float around = std::max(largest_step(live_heard, at - window, window), largest_step(live_heard, at, window));
            EXPECT_LE(join, around + tolerance) << "at frame " << point;
        }
    }
}

// The driver without an audio device: the test is the device, pulling the sound.
class QuietOutput : public sbmidi::AudioOutput {};

TEST_F(RenderedLoopTest, SongChangedDuringARenderPlaysTheNewSongsLoop) {
    music_test::TempFolder folder;
    sbmidi::Synth synth(rate);
    sbmidi::Log log(folder.path() / "sbmidi.log");
    sbmidi::Playback playback(synth, log, [](sbmidi::Synth&, sbmidi::Pull) { return std::make_unique<QuietOutput>(); });

    // A song long enough that its render is still under way when the next comes.
    playback.play(song_of(music_test::held_chord(480 * 120, 19, 48)));
    auto wanted = song_of(piano_phrase());
    playback.play(wanted);
    EXPECT_EQ(playback.playing_bytes(), piano_phrase().size());

    sbmidi::Synth offline(rate);
    auto expected = sbmidi::render_loop(offline.get(), wanted, [] { return false; });
    ASSERT_TRUE(expected);

    // The old song fades out first, then the new one starts.
    std::int64_t since_start = -static_cast<std::int64_t>(0.03 * rate);
    std::vector<float> left(period), right(period);
    auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!playback.playing_rendered()) {
        ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the new song's loop never played";
        playback.render(left.data(), right.data(), period);
        since_start += period;
        // Slower than real time would leave the render no time; real time is not needed.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::int64_t length = wanted->length_frames;
    float most = 0;
    for (int block = 0; block < 2 * length / period; ++block) {
        playback.render(left.data(), right.data(), period);
        for (int i = 0; i < period; ++i, ++since_start) {
            auto at = static_cast<std::size_t>(since_start % length) * 2;
            most = std::max(most, std::abs(left[static_cast<std::size_t>(i)] - expected->samples[at] / 32767.0f));
            most = std::max(most, std::abs(right[static_cast<std::size_t>(i)] - expected->samples[at + 1] / 32767.0f));
        }
    }
    EXPECT_LT(most, tolerance);
}

}  // namespace
