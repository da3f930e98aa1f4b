/*
 * Drives playback in stretches that end at the next event, the loop point or the end of the
 * buffer, so each event reaches the synthesizer before the frame it belongs to. position_ counts
 * within the pass and played_ across passes. start must come before take_loop, because it clears
 * any loop taken earlier.
 */
#include "sbmidi/sequencer.h"

#include <algorithm>

namespace sbmidi {

void send_event(fluid_synth_t* synth, const MidiEvent& e) {
    int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, e.data1); break;
    case 0x90:
        // In MIDI a note-on with velocity 0 means note-off.
        if (e.data2 == 0) {
            fluid_synth_noteoff(synth, channel, e.data1);
        } else {
            fluid_synth_noteon(synth, channel, e.data1, e.data2);
        }
        break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, e.data1, e.data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, e.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, e.data1); break;
    // Two 7-bit halves, low first: 0 and 64 give 8192, the centre of the wheel.
    case 0xE0: fluid_synth_pitch_bend(synth, channel, e.data1 | e.data2 << 7); break;
    }
}

void Sequencer::start(std::shared_ptr<const Song> song) {
    song_ = std::move(song);
    loop_.reset();
    playing_rendered_ = false;
    next_ = 0;
    position_ = 0;
    played_ = 0;
}

void Sequencer::take_loop(std::shared_ptr<const RenderedLoop> loop) {
    // A loop of another length is ignored; copy_loop relies on the match, as it indexes the
    // samples by the song's length.
    if (song_ && loop && loop->frames() == song_->length_frames) loop_ = std::move(loop);
}

void Sequencer::copy_loop(float* left, float* right, int frames) {
    const std::int16_t* samples = loop_->samples.data();
    for (int i = 0; i < frames; ++i) {
        if (position_ >= song_->length_frames) position_ = 0;
        std::size_t at = static_cast<std::size_t>(position_++) * 2;
        left[i] = static_cast<float>(samples[at]) / 32767.0f;
        right[i] = static_cast<float>(samples[at + 1]) / 32767.0f;
    }
}

int Sequencer::render(fluid_synth_t* synth, float* left, float* right, int frames) {
    int synthesized = 0;
    while (frames > 0) {
        if (playing_rendered_) {
            copy_loop(left, right, frames);
            // Copied frames are not counted, so the result covers just the part before the switch.
            return synthesized;
        }
        std::int64_t step = frames;
        if (song_) {
            const auto& events = song_->events;
            // Runs before the loop test, so events on the very last edge still go out before the
            // song wraps.
            while (next_ < events.size() && events[next_].frame <= position_) {
                send_event(synth, events[next_++]);
            }
            if (position_ >= song_->length_frames) {
                position_ = 0;
                next_ = 0;
                // Decided only at the loop point, where the loop's first sample fits on. With
                // after_frames 132480 and passes of 44160, the third wrap is the earliest switch.
                playing_rendered_ = loop_ != nullptr && played_ >= loop_->after_frames;
                // Goes round again so that the events at frame 0 are sent before more sound is
                // rendered.
                continue;
            }
            step = std::min(step, song_->length_frames - position_);
            // Events due by now have been sent, so the next one lies ahead and the step is at
            // least one frame.
            if (next_ < events.size()) step = std::min(step, events[next_].frame - position_);
        }
        int n = static_cast<int>(step);
        // Without a song this still runs for the whole buffer, which lets released notes and
        // reverb fade out.
        fluid_synth_write_float(synth, n, left, 0, 1, right, 0, 1);
        left += n;
        right += n;
        frames -= n;
        position_ += n;
        played_ += n;
        synthesized += n;
    }
    return synthesized;
}

}  // namespace sbmidi
