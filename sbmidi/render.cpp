#include "sbmidi/render.h"

#include "sbmidi/midi_song.h"
#include "sbmidi/sequencer.h"
#include "sbmidi/synth.h"
#include "sbmidi/wav_writer.h"
#include "sbmidi/wire.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace sbmidi {

namespace {

constexpr int render_rate = 44100;
constexpr int block_frames = 4096;
// A song that holds for ever would fill the disk.
constexpr std::int64_t longest_render_frames = std::int64_t{render_rate} * 3600;

int fail(const std::string& message) {
    std::cerr << "sbmidi: " << message << '\n';
    return 1;
}

}  // namespace

int render_song(const std::filesystem::path& song_file, const std::filesystem::path& wav_file) {
    std::ifstream in(song_file, std::ios::binary);
    if (!in) return fail("cannot read " + song_file.string());
    // One byte past the limit, to tell a song that is too long.
    std::vector<std::uint8_t> bytes(song_limit + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    auto song = parse_song(bytes, render_rate);
    if (!song) return fail(song_file.string() + " is not a MIDI song the driver plays");
    if (song->length_frames > longest_render_frames) return fail(song_file.string() + " lasts over an hour");

    Synth synth(render_rate);
    if (!synth.usable()) return fail("no General MIDI soundfont found");
    WavWriter out(wav_file, render_rate);
    if (!out.ok()) return fail("cannot write " + wav_file.string());

    Sequencer sequencer;
    std::int64_t frames_left = song->length_frames;
    sequencer.start(std::make_shared<const Song>(std::move(*song)));
    std::vector<float> left(block_frames), right(block_frames);
    while (frames_left > 0) {
        int n = static_cast<int>(std::min<std::int64_t>(block_frames, frames_left));
        sequencer.render(synth.get(), left.data(), right.data(), n);
        out.append({left.data(), static_cast<std::size_t>(n)}, {right.data(), static_cast<std::size_t>(n)});
        frames_left -= n;
    }
    if (!out.finish()) return fail("cannot write " + wav_file.string());
    return 0;
}

}  // namespace sbmidi
