#pragma once
// The song now sounding and the change to the next: the old song fades out
// over a few milliseconds, so that cutting it makes no click, and the new
// one starts on a clean synthesizer. Silence is true silence. A song whose
// rendered loop is at hand plays it from its second pass on.

#include "sbmidi/midi_song.h"
#include "sbmidi/sequencer.h"

#include <fluidsynth.h>

#include <memory>

namespace sbmidi {

class SongSwitch {
public:
    explicit SongSwitch(int sample_rate);

    // At once, for when nothing is being heard.
    void start(std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop = nullptr);
    // After the fade; nullptr fades to silence.
    void replace(std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop = nullptr);
    // At once on a clean synthesizer, for an audio output that fades out
    // what it already holds of the old song itself.
    void cut_to(fluid_synth_t* synth, std::shared_ptr<const Song> song, std::shared_ptr<const RenderedLoop> loop);

    // The rendered loop of song, for when it plays or is about to.
    void offer_loop(const Song* song, std::shared_ptr<const RenderedLoop> loop);
    bool playing_rendered() const { return !switching_ && now_.playing_rendered(); }

    // Nothing to play and no change under way.
    bool silent() const { return !switching_ && now_.song() == nullptr; }
    bool fading_to_silence() const { return switching_ && next_ == nullptr; }
    // The size of the song file playing, or about to after the fade; 0 for silence.
    std::size_t playing_bytes() const;

    void render(fluid_synth_t* synth, float* left, float* right, int frames);

private:
    void cut_to_next(fluid_synth_t* synth);
    void synthesized(fluid_synth_t* synth, int frames);
    void start_on_block_edge(fluid_synth_t* synth);

    Sequencer now_;
    std::shared_ptr<const Song> next_;
    std::shared_ptr<const RenderedLoop> next_loop_;
    const int fade_frames_;
    const int fade_in_frames_;
    bool switching_ = false;
    int fade_left_ = 0;
    int fade_in_left_ = 0;
    // Where the synthesizer is in its block: a song starts on an edge, as
    // its rendered loop was.
    int block_phase_ = 0;
    bool to_block_edge_ = false;
};

}  // namespace sbmidi
