#pragma once
// Live playing: the song now sounding, the switch to the next one, and the
// audio device, which is open only while there is something to hear.

#include "sbmidi/log.h"
#include "sbmidi/midi_song.h"
#include "sbmidi/sequencer.h"
#include "sbmidi/synth.h"

#include <memory>
#include <mutex>

namespace sbmidi {

class Playback {
public:
    Playback(Synth& synth, Log& log);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;
    ~Playback();

    // Replaces whatever plays by song from its beginning; nullptr for silence.
    void play(std::shared_ptr<const Song> song);

    // The size of the song file now playing, 0 when silent.
    std::size_t playing_bytes();

    // To be called now and then while wants_tick(): closes the audio device
    // once the last song has faded out.
    void tick();
    bool wants_tick();

    // The audio device's work: renders the next frames. Public for the
    // benchmark, which plays the part of the device.
    void render(float* left, float* right, int frames);

private:
    void open_device();
    void close_device();

    Synth& synth_;
    Log& log_;
    std::mutex lock_;  // guards the rest against the device's thread
    Sequencer now_;
    std::shared_ptr<const Song> next_;
    const int fade_frames_;
    bool switching_ = false;
    int fade_left_ = 0;
    fluid_audio_driver_t* device_ = nullptr;
    bool told_no_device_ = false;
};

}  // namespace sbmidi
