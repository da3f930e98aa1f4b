#pragma once
// Plays a song's events on the synthesizer at their frames, round and round.

#include "sbmidi/midi_song.h"

#include <fluidsynth.h>

#include <memory>

namespace sbmidi {

class Sequencer {
public:
    // Starts song from its beginning; nullptr leaves only what still sounds.
    void start(std::shared_ptr<const Song> song);
    const Song* song() const { return song_.get(); }

    // Renders frames of sound into left and right, overwriting them, and
    // sends the events that fall within; the song starts again at its end
    // without a gap and without resetting the synthesizer.
    void render(fluid_synth_t* synth, float* left, float* right, int frames);

private:
    std::shared_ptr<const Song> song_;
    std::size_t next_ = 0;
    std::int64_t position_ = 0;
};

void send_event(fluid_synth_t* synth, const MidiEvent& e);

}  // namespace sbmidi
