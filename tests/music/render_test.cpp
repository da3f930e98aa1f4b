// sbmidi --render: a song into a WAV file, for people and for these tests.

#include "midi_writer.h"
#include "process.h"
#include "temp_folder.h"
#include "wav_reader.h"

#include "sbmidi/midi_song.h"
#include "sbmidi/rendered_loop.h"
#include "sbmidi/synth.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

const std::filesystem::path sbmidi_program = std::filesystem::path(MUSIC_BIN_DIR) / "sbmidi";

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sbmidi::find_soundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    }
    // A whole shipped song takes the sanitized synthesizer many seconds, and
    // a loaded machine several times as many: only a render that never ends is wrong.
    music_test::Run render(const std::filesystem::path& song, const std::filesystem::path& wav) {
        return music_test::run_program(sbmidi_program, {"--render", song.string(), wav.string()}, folder_.path(),
                                       music_test::test_environment(folder_.path()), std::chrono::minutes(2));
    }
    music_test::TempFolder folder_;
};

TEST_F(RenderTest, WavLastsAsLongAsTheSongAndIsNotSilent) {
    folder_.write("song.mid", music_test::held_chord(2400));  // two and a half seconds
    auto run = render(folder_.path() / "song.mid", folder_.path() / "song.wav");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto wav = music_test::read_wav(folder_.path() / "song.wav");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->rate, 44100);
    EXPECT_NEAR(wav->seconds(), 2.5, 0.0015);  // to the edge of the synthesizer's block
    EXPECT_GT(wav->rms(), 0.01);
}

TEST_F(RenderTest, RefusesWhatIsNoSong) {
    folder_.write("junk.mid", {'M', 'T', 'h', 'd', 1, 2, 3});
    folder_.write("long.mid", std::vector<std::uint8_t>(65536, 'M'));
    for (const char* song : {"junk.mid", "long.mid", "missing.mid"}) {
        auto run = render(folder_.path() / song, folder_.path() / "out.wav");
        EXPECT_EQ(run.exit_code, 1) << song;
        EXPECT_NE(run.output.find("sbmidi: "), std::string::npos) << song;
    }
}

// Every song the game ships plays, and renders to its whole length.
TEST_F(RenderTest, ShippedSongsRenderWhole) {
    std::vector<std::filesystem::path> shipped;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(OMBRAK_WORLD_DIR, ec)) {
        if (e.path().extension() == ".mid") shipped.push_back(e.path());
    }
    if (shipped.empty()) GTEST_SKIP() << "no songs in " << OMBRAK_WORLD_DIR;
    for (const auto& song : shipped) {
        SCOPED_TRACE(song.string());
        std::ifstream in(song, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto parsed = sbmidi::parse_song(bytes, 44100);
        ASSERT_TRUE(parsed);
        sbmidi::fit_loop_to_blocks(*parsed);
        auto wav_file = folder_.path() / (song.stem().string() + ".wav");
        ASSERT_EQ(render(song, wav_file).exit_code, 0);
        auto wav = music_test::read_wav(wav_file);
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->samples.size(), static_cast<std::size_t>(parsed->length_frames) * 2);
        EXPECT_GT(wav->rms(), 0.005);
    }
}

}  // namespace
