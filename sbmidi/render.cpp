#include "sbmidi/render.h"

#include "sbmidi/midi_song.h"
#include "sbmidi/rendered_loop.h"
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
    fit_loop_to_blocks(*song);
    if (song->length_frames > longest_render_frames) return fail(song_file.string() + " lasts over an hour");

    Synth synth(render_rate);
    if (!synth.usable()) return fail("no General MIDI soundfont found");
    WavWriter out(wav_file, render_rate);
    if (!out.ok()) return fail("cannot write " + wav_file.string());

    // What the driver plays round and round once it has rendered the song.
    auto keep = [&](const float* left, const float* right, int frames) {
        out.append({left, static_cast<std::size_t>(frames)}, {right, static_cast<std::size_t>(frames)});
    };
    render_loop(synth.get(), std::make_shared<const Song>(std::move(*song)), keep, [] { return false; });
    if (!out.finish()) return fail("cannot write " + wav_file.string());
    return 0;
}

}  // namespace sbmidi
