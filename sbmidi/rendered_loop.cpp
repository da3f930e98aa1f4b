/*
 * Renders a song ahead of playback by running a Sequencer of its own on the given synthesizer,
 * throwing away the warm-up passes and handing on one pass. The streaming render_loop does the
 * work, and the in-memory one wraps it with a keep that converts to 16 bits. The song length must
 * be above zero, as warm_up_frames divides by it.
 */
#include "sbmidi/rendered_loop.h"

#include "sbmidi/sequencer.h"

#include <algorithm>
#include <cmath>

namespace sbmidi {

namespace {

constexpr int block_frames = 4096;
// Reverb and the longest releases of a General MIDI soundfont have died away
// by then, so a short song's loop starts as every later pass does.
constexpr double ringing_seconds = 3.0;

}  // namespace

void fit_loop_to_blocks(Song& song) {
    // Rounds up in whole blocks: 100 frames give (100 + 63) / 64 = 2 blocks, so 128, while 128
    // stays 128.
    song.length_frames = (song.length_frames + synth_block_frames - 1) / synth_block_frames * synth_block_frames;
}

std::int16_t to_pcm(float v) {
    // The clamp comes first because louder mixes would not fit 16 bits. Full scale is 32767 both
    // ways, the same factor Sequencer::copy_loop divides by.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

namespace {

int rate_of(fluid_synth_t* synth) {
    double rate = 0;
    fluid_settings_getnum(fluid_synth_get_settings(synth), "synth.sample-rate", &rate);
    return static_cast<int>(rate);
}

}  // namespace

std::int64_t warm_up_frames(const Song& song, int sample_rate) {
    const std::int64_t length = song.length_frames;
    auto ringing = static_cast<std::int64_t>(ringing_seconds * sample_rate);
    // Whole passes that cover the ringing time, at least one. At 44100 Hz that is 132300 frames: a
    // loop of 44160 needs 3 passes, 132480 frames.
    return std::max<std::int64_t>(1, (ringing + length - 1) / length) * length;
}

bool render_loop(fluid_synth_t* synth, std::shared_ptr<const Song> song, const KeepFrames& keep,
                 const std::function<bool()>& give_up) {
    const std::int64_t length = song->length_frames;
    // Worked out before song is moved into the sequencer below.
    const std::int64_t warm_up = warm_up_frames(*song, rate_of(synth));

    Sequencer sequencer;
    sequencer.start(std::move(song));
    std::vector<float> left(block_frames), right(block_frames);
    for (std::int64_t done = 0; done < warm_up + length;) {
        if (give_up()) return false;
        // Blocks end at the loop point, so the kept pass starts on a block.
        std::int64_t in_pass = done < warm_up ? warm_up - done : warm_up + length - done;
        // With a warm-up of 132480 frames, 32 full blocks reach 131072 and the next is cut to
        // 1408.
        int n = static_cast<int>(std::min<std::int64_t>(block_frames, in_pass));
        sequencer.render(synth, left.data(), right.data(), n);
        if (done >= warm_up) keep(left.data(), right.data(), n);
        done += n;
    }
    return true;
}

std::shared_ptr<const RenderedLoop> render_loop(fluid_synth_t* synth, std::shared_ptr<const Song> song,
                                                const std::function<bool()>& give_up) {
    auto loop = std::make_shared<RenderedLoop>();
    loop->after_frames = warm_up_frames(*song, rate_of(synth));
    loop->samples.reserve(static_cast<std::size_t>(song->length_frames) * 2);
    auto keep = [&](const float* left, const float* right, int frames) {
        for (int i = 0; i < frames; ++i) {
            loop->samples.push_back(to_pcm(left[i]));
            loop->samples.push_back(to_pcm(right[i]));
        }
    };
    // The samples gathered so far are dropped with loop when the rendering is given up.
    if (!render_loop(synth, std::move(song), keep, give_up)) return nullptr;
    return loop;
}

}  // namespace sbmidi
