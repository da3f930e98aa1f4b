#pragma once
// The song now sounding and the change to the next: the old song fades out
// over a few milliseconds, so that cutting it makes no click, and the new
// one starts on a clean synthesizer. Silence is true silence.

#include "sbmidi/midi_song.h"
#include "sbmidi/sequencer.h"

#include <fluidsynth.h>

#include <memory>

namespace sbmidi {

class SongSwitch {
public:
    explicit SongSwitch(int sample_rate);

    // At once, for when nothing is being heard.
    void start(std::shared_ptr<const Song> song);
    // After the fade; nullptr fades to silence.
    void replace(std::shared_ptr<const Song> song);

    // Nothing to play and no change under way.
    bool silent() const { return !switching_ && now_.song() == nullptr; }
    bool fading_to_silence() const { return switching_ && next_ == nullptr; }
    // The size of the song file playing, or about to after the fade; 0 for silence.
    std::size_t playing_bytes() const;

    void render(fluid_synth_t* synth, float* left, float* right, int frames);

private:
    void cut_to_next(fluid_synth_t* synth);

    Sequencer now_;
    std::shared_ptr<const Song> next_;
    const int fade_frames_;
    const int fade_in_frames_;
    bool switching_ = false;
    int fade_left_ = 0;
    int fade_in_left_ = 0;
};

}  // namespace sbmidi
