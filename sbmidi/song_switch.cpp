#include "sbmidi/song_switch.h"

#include <algorithm>
#include <array>

namespace sbmidi {

namespace {

// Long enough that cutting the old song makes no click, short enough to go unnoticed.
constexpr double fade_seconds = 0.03;
// Covers the echo of the old song that no call of FluidSynth silences.
constexpr double fade_in_seconds = 0.01;

// Silences every voice at once and gives each channel the values a song
// expects to start from. (FluidSynth 2.3's system reset lets the voices ring on.)
void clean_slate(fluid_synth_t* synth) {
    fluid_synth_all_sounds_off(synth, -1);
    for (int channel = 0; channel < 16; ++channel) {
        fluid_synth_cc(synth, channel, 121, 0);  // controllers and pitch bend to rest
        fluid_synth_cc(synth, channel, 0, 0);    // bank 0
        fluid_synth_cc(synth, channel, 32, 0);
        fluid_synth_cc(synth, channel, 7, 100);  // volume and pan as General MIDI starts
        fluid_synth_cc(synth, channel, 10, 64);
        fluid_synth_program_change(synth, channel, 0);
    }
}

}  // namespace

SongSwitch::SongSwitch(int sample_rate)
    : fade_frames_(std::max(1, static_cast<int>(fade_seconds * sample_rate))),
      fade_in_frames_(std::max(1, static_cast<int>(fade_in_seconds * sample_rate))) {}

void SongSwitch::start(std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop) {
    switching_ = false;
    next_.reset();
    next_loop_.reset();
    now_.start(std::move(song));
    now_.take_loop(std::move(loop));
    fade_in_left_ = fade_in_frames_;
    to_block_edge_ = true;
}

void SongSwitch::replace(std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop) {
    if (!switching_) fade_left_ = fade_frames_;
    switching_ = true;
    next_ = std::move(song);
    next_loop_ = std::move(loop);
}

void SongSwitch::cut_to(fluid_synth_t* synth, std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop) {
    next_ = std::move(song);
    next_loop_ = std::move(loop);
    cut_to_next(synth);
}

void SongSwitch::offer_loop(const Song* song, std::shared_ptr<const RenderedLoop> loop) {
    if (song == nullptr) return;
    if (switching_ && next_.get() == song) {
        next_loop_ = std::move(loop);
    } else if (now_.song() == song) {
        now_.take_loop(std::move(loop));
    }
}

std::size_t SongSwitch::playing_bytes() const {
    const Song* song = switching_ ? next_.get() : now_.song();
    return song != nullptr ? song->file_bytes : 0;
}

void SongSwitch::cut_to_next(fluid_synth_t* synth) {
    clean_slate(synth);
    start(std::move(next_), std::move(next_loop_));
}

void SongSwitch::synthesized(fluid_synth_t* synth, int frames) {
    int block = fluid_synth_get_internal_bufsize(synth);
    block_phase_ = static_cast<int>((block_phase_ + static_cast<std::int64_t>(frames)) % block);
}

// The synthesizer has rendered the rest of its block ahead, of the old song: drop it.
void SongSwitch::start_on_block_edge(fluid_synth_t* synth) {
    to_block_edge_ = false;
    int ahead = (fluid_synth_get_internal_bufsize(synth) - block_phase_) % fluid_synth_get_internal_bufsize(synth);
    std::array<float, 2 * synth_block_frames> scratch{};
    if (ahead == 0 || ahead > synth_block_frames) return;
    fluid_synth_write_float(synth, ahead, scratch.data(), 0, 1, scratch.data() + ahead, 0, 1);
    block_phase_ = 0;
}

void SongSwitch::render(fluid_synth_t* synth, float* left, float* right, int frames) {
    while (frames > 0) {
        if (!switching_ && now_.song() == nullptr) {
            std::fill(left, left + frames, 0.0f);
            std::fill(right, right + frames, 0.0f);
            return;
        }
        if (!switching_) {
            if (to_block_edge_) start_on_block_edge(synth);
            synthesized(synth, now_.render(synth, left, right, frames));
            // The new song rises over a few milliseconds above what rang on.
            for (int i = 0; i < frames && fade_in_left_ > 0; ++i, --fade_in_left_) {
                float gain = 1.0f - static_cast<float>(fade_in_left_) / static_cast<float>(fade_in_frames_);
                left[i] *= gain;
                right[i] *= gain;
            }
            return;
        }
        int n = std::min(frames, fade_left_);
        synthesized(synth, now_.render(synth, left, right, n));
        for (int i = 0; i < n; ++i) {
            float gain = static_cast<float>(fade_left_ - i) / static_cast<float>(fade_frames_);
            left[i] *= gain;
            right[i] *= gain;
        }
        fade_left_ -= n;
        left += n;
        right += n;
        frames -= n;
        if (fade_left_ == 0) cut_to_next(synth);
    }
}

}  // namespace sbmidi
