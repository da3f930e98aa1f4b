#pragma once
// Plays a song's events on the synthesizer at their frames, round and round;
// once the song's rendered loop is at hand, plays that from the next loop
// point on and leaves the synthesizer alone.

#include "sbmidi/midi_song.h"
#include "sbmidi/rendered_loop.h"

#include <fluidsynth.h>

#include <memory>

namespace sbmidi {

class Sequencer {
public:
    // Starts song from its beginning; nullptr leaves only what still sounds.
    void start(std::shared_ptr<const Song> song);
    const Song* song() const { return song_.get(); }

    // The rendered loop of the song playing, taken up at the first loop point
    // from which it sounds as the song does live.
    void take_loop(std::shared_ptr<const RenderedLoop> loop);
    bool playing_rendered() const { return playing_rendered_; }

    // Renders frames of sound into left and right, overwriting them, and
    // sends the events that fall within; the song starts again at its end
    // without a gap and without resetting the synthesizer. Returns how many
    // of the frames the synthesizer rendered.
    int render(fluid_synth_t* synth, float* left, float* right, int frames);

private:
    void copy_loop(float* left, float* right, int frames);

    std::shared_ptr<const Song> song_;
    std::shared_ptr<const RenderedLoop> loop_;
    bool playing_rendered_ = false;
    std::size_t next_ = 0;
    std::int64_t position_ = 0;
    std::int64_t played_ = 0;  // frames since the start, while live
};

void send_event(fluid_synth_t* synth, const MidiEvent& e);

}  // namespace sbmidi
