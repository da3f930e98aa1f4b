#pragma once
// The audio output the driver plays through: the sound server when there is
// one, else the first of FluidSynth's own drivers that works.

#include <fluidsynth.h>

#include <chrono>
#include <functional>
#include <memory>

namespace sbmidi {

// Fills the next frames of sound, on the output's own thread.
using Pull = std::function<void(float* left, float* right, int frames)>;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // An output that holds much sound ahead replaces it on a change: change
    // runs on the output's thread, and what was queued after what is heard
    // now becomes the old sound faded out, then the new. Without this, a
    // change is simply heard after what the output holds.
    virtual bool rewrites() const { return false; }
    virtual void rewrite(const std::function<void()>& change) { change(); }

    // How long sound already handed over may still be playing.
    virtual std::chrono::milliseconds held() const { return std::chrono::milliseconds(0); }
};

// nullptr when the machine has no audio output at all.
std::unique_ptr<AudioOutput> open_audio_output(fluid_settings_t* settings, int sample_rate, Pull pull);

}  // namespace sbmidi
