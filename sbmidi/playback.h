#pragma once
// Live playing: the song switch driven by the audio device, which is open
// only while there is something to hear.

#include "sbmidi/log.h"
#include "sbmidi/midi_song.h"
#include "sbmidi/song_switch.h"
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

    // The audio device's work: renders the next frames.
    void render(float* left, float* right, int frames);

private:
    void open_device();
    void close_device();

    Synth& synth_;
    Log& log_;
    std::mutex lock_;  // guards songs_ against the device's thread
    SongSwitch songs_;
    fluid_audio_driver_t* device_ = nullptr;
    bool told_no_device_ = false;
};

}  // namespace sbmidi
