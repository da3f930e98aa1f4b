#include "sbmidi/sequencer.h"

#include <algorithm>

namespace sbmidi {

void send_event(fluid_synth_t* synth, const MidiEvent& e) {
    int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, e.data1); break;
    case 0x90:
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
    case 0xE0: fluid_synth_pitch_bend(synth, channel, e.data1 | e.data2 << 7); break;
    }
}

void Sequencer::start(std::shared_ptr<const Song> song) {
    song_ = std::move(song);
    next_ = 0;
    position_ = 0;
}

void Sequencer::render(fluid_synth_t* synth, float* left, float* right, int frames) {
    while (frames > 0) {
        std::int64_t step = frames;
        if (song_) {
            const auto& events = song_->events;
            while (next_ < events.size() && events[next_].frame <= position_) {
                send_event(synth, events[next_++]);
            }
            if (position_ >= song_->length_frames) {
                position_ = 0;
                next_ = 0;
                continue;
            }
            step = std::min(step, song_->length_frames - position_);
            if (next_ < events.size()) step = std::min(step, events[next_].frame - position_);
        }
        int n = static_cast<int>(step);
        fluid_synth_write_float(synth, n, left, 0, 1, right, 0, 1);
        left += n;
        right += n;
        frames -= n;
        position_ += n;
    }
}

}  // namespace sbmidi
