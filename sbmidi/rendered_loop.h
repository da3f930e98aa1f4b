#pragma once
// A song's loop rendered once, as it sounds from its second pass on, so that
// the driver can play it round and round without the synthesizer.

#include "sbmidi/midi_song.h"

#include <fluidsynth.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sbmidi {

struct RenderedLoop {
    std::vector<std::int16_t> samples;  // left and right, frame after frame
    // The passes rendered before it, in frames: the loop sounds as the song
    // does live from then on.
    std::int64_t after_frames = 0;
    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};

// The synthesizer starts events only at the edges of its blocks of frames: a
// loop of whole blocks sounds the same on every pass, so it can be rendered
// once. A song's loop is lengthened to the next edge (at most 1.5 ms).
inline constexpr int synth_block_frames = 64;
void fit_loop_to_blocks(Song& song);

// The sound a frame of the loop gives, as 16-bit WAV files and the loops hold it.
std::int16_t to_pcm(float v);

// Renders song on a synthesizer that has not played yet: passes enough to
// let every tail ring over the loop point, then one pass more, which goes to
// keep (in blocks of left and right samples). Returns false, having kept
// nothing whole, as soon as give_up says so between blocks.
using KeepFrames = std::function<void(const float* left, const float* right, int frames)>;
bool render_loop(fluid_synth_t* synth, std::shared_ptr<const Song> song, const KeepFrames& keep,
                 const std::function<bool()>& give_up);
std::int64_t warm_up_frames(const Song& song, int sample_rate);

// The same into memory; nullptr when given up.
std::shared_ptr<const RenderedLoop> render_loop(fluid_synth_t* synth, std::shared_ptr<const Song> song,
                                                const std::function<bool()>& give_up);

}  // namespace sbmidi
