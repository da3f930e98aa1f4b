#pragma once
// Playing: the song switch driven by the audio output, which is open only
// while there is something to hear, and each song's loop rendered once in
// the background and played from then on in place of the synthesizer.

#include "sbmidi/audio_device.h"
#include "sbmidi/log.h"
#include "sbmidi/loop_renderer.h"
#include "sbmidi/midi_song.h"
#include "sbmidi/song_switch.h"
#include "sbmidi/synth.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace sbmidi {

using OpenOutput = std::function<std::unique_ptr<AudioOutput>(Synth& synth, Pull pull)>;

std::unique_ptr<AudioOutput> open_machine_output(Synth& synth, Pull pull);

class Playback {
public:
    Playback(Synth& synth, Log& log, OpenOutput open_output = open_machine_output);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;
    ~Playback();

    // Replaces whatever plays by song from its beginning; nullptr for silence.
    void play(std::shared_ptr<const Song> song);

    // The size of the song file now playing, 0 when silent.
    std::size_t playing_bytes();
    // The song heard comes from its rendered loop, not the synthesizer.
    bool playing_rendered();

    // To be called now and then while wants_tick(): closes the audio output
    // once the last song has faded out.
    void tick();
    bool wants_tick();

    // The audio output's work: renders the next frames.
    void render(float* left, float* right, int frames);

private:
    bool songs_silent();
    void open_output();
    void close_output();
    void loop_ready(const Song* song, std::shared_ptr<const RenderedLoop> loop);

    Synth& synth_;
    Log& log_;
    OpenOutput open_output_;
    std::mutex lock_;  // guards what follows against the output's thread
    SongSwitch songs_;
    std::size_t asked_bytes_ = 0;
    std::chrono::steady_clock::time_point silent_since_;
    std::unique_ptr<AudioOutput> output_;
    bool told_no_output_ = false;
    LoopRenderer loops_;  // last: its thread calls back into the rest
};

}  // namespace sbmidi
